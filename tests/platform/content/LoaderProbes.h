/*
 * Gives the loader tests two behaviours to fill from scene text. LoaderProbe declares its members
 * under the names that serve as JSON keys, covering single values, references, assets and lists of
 * them; LoaderPart is the type its typed references accept. probeScene wraps a few fields in the
 * smallest scene that holds a probe, so a test need only write the fields it is about.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/core/Math.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/render/Picture.h"
#include "platform/scene/Array.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

// Behaviours that scene files in the loader tests set: one field of every
// kind, and a part that references point at.
namespace engine::loadertest {

enum class Mood { Calm, Happy, Cross };
// Gives the loader the range it accepts, here 0 to 2, so it must grow along with Mood.
constexpr int enumValueCount(Mood) { return 3; }

class LoaderPart : public BehaviourOf<LoaderPart> {
public:
    TB_TYPE(LoaderPart)
    static void declare(ClassDecl<LoaderPart>& d) { d.field("label", &LoaderPart::label); }
    std::string label;
};

class LoaderProbe : public BehaviourOf<LoaderProbe> {
public:
    TB_TYPE(LoaderProbe)
    static void declare(ClassDecl<LoaderProbe>& d) {
        // A member left out of this chain cannot be set from a file: its key would be refused as
        // an unknown field.
        d.field("count", &LoaderProbe::count)
            .field("speed", &LoaderProbe::speed)
            .field("loud", &LoaderProbe::loud)
            .field("title", &LoaderProbe::title)
            .field("offset", &LoaderProbe::offset)
            .field("drift", &LoaderProbe::drift)
            .field("tint", &LoaderProbe::tint)
            .field("mood", &LoaderProbe::mood)
            .field("target", &LoaderProbe::target)
            .field("part", &LoaderProbe::part)
            .field("face", &LoaderProbe::face)
            .field("chime", &LoaderProbe::chime)
            .field("steps", &LoaderProbe::steps)
            .field("weights", &LoaderProbe::weights)
            .field("lines", &LoaderProbe::lines)
            .field("path", &LoaderProbe::path)
            .field("marks", &LoaderProbe::marks)
            .field("palette", &LoaderProbe::palette)
            .field("moods", &LoaderProbe::moods)
            .field("stops", &LoaderProbe::stops)
            .field("parts", &LoaderProbe::parts)
            .field("frames", &LoaderProbe::frames)
            .field("chimes", &LoaderProbe::chimes);
    }

    int count = 0;
    float speed = 0;
    bool loud = false;
    std::string title;
    Vec2 offset;
    // Starts away from zero, so a test can tell a coordinate left alone from one set to 0.
    Vec3 drift = {9, 9, 9};
    Color tint;
    Mood mood = Mood::Calm;
    ObjectRef target;
    Ref<LoaderPart> part;
    Picture face;
    SoundClip chime;
    Array<int> steps;
    // The one list kept in a std::vector; the others use Array, so the loader meets both.
    std::vector<float> weights;
    Array<std::string> lines;
    Array<Vec2> path;
    Array<Vec3> marks;
    Array<Color> palette;
    Array<Mood> moods;
    Array<ObjectRef> stops;
    Array<Ref<LoaderPart>> parts;
    Array<Picture> frames;
    Array<SoundClip> chimes;
};

// Scene text of one object "Probe" holding a LoaderProbe with the given
// fields, e.g. probeScene(R"("speed": 2)").
inline std::string probeScene(std::string_view fields) {
    // The fields are pasted in raw after a comma, so they must be valid JSON members and not
    // empty, unless a test wants broken text.
    return R"({"objects": [{"name": "Probe", "components": [{"type": "LoaderProbe", )" + std::string(fields) + "}]}]}";
}

}  // namespace engine::loadertest
