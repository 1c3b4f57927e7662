#pragma once

#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

// The scene-completion banner: the scene's "next" button slides in with a
// burst of "subpar" particles and the "task5" and "task4" sounds, then sways
// until it is tapped. Every class that carries the banner goes through these
// operations (most of them through BannerTrio.h); owner is the behaviour that
// runs them.
namespace game::banner {

// Where every copy brings the button, in world units; z keeps its value.
inline constexpr float kNextX = 8.91f;
inline constexpr float kNextY = -1.14f;
inline constexpr float kSlideSeconds = 1.0f;
// The slide's completion in the plain form: the arrival starts the sway.
inline constexpr const char* kSwayCompletion = "NextEffect";
// Where a level's tap on the button goes, one second after the tap.
inline constexpr const char* kHallScene = "Selection";
inline constexpr float kHallDelaySeconds = 1.0f;

// Slides "next" in with a bounce; on arrival calls completion by name on the
// owner's object ("" calls nothing).
void slideNextIn(engine::Behaviour& owner, const std::string& completion);
// Plays the "subpar" particles.
void burstParticles(engine::Behaviour& owner);
// Plays "task5", then "task4".
void playChimes(engine::Behaviour& owner);

// endscene: slide, particles and both sounds, all in the same frame.
void bringNextIn(engine::Behaviour& owner, const std::string& completion);
// NextEffect: one more rightarrow sway on "next" for each call.
void swayNext(engine::Behaviour& owner);
// The plain tap: asks for the scene of empty name; none bears it, so the
// player stays where they are (the loader writes its own line about it).
void stayInScene(engine::Behaviour& owner);
// The level's tap: "mid" wobbles, and a second later the hall comes back.
// GameManager::ActiveChars is left as the hall set it, so the hall serves
// the order on return.
engine::Routine returnToHall(engine::Behaviour& owner);

}  // namespace game::banner
