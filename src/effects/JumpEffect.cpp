/*
 * Holds two separate tap handlers: one hops ObjJump and plays the sound, the other enables
 * scrolling. The sound source and the scroll view are looked up by object name at each call.
 */
#include "effects/JumpEffect.h"

#include "platform/scene/NamedLookup.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ScrollView.h"

namespace game {

void JumpEffect::JumpingEffect() {
    engine::Object& jumper = *ObjJump;
    // The landing point is the jumper's own current position, so it comes down where it stood.
    engine().tweens().localJump(jumper, jumper.localPosition(), 20, 2, 0.8f);
    engine::componentOfNamed<engine::SoundSource>(engine().scene(), "jump")->play();
}

void JumpEffect::ScrollHandle() {
    engine::componentOfNamed<engine::ScrollView>(engine().scene(), "Scroll View")->setScrollingEnabled(true);
}

TB_REGISTER(JumpEffect)

}  // namespace game
