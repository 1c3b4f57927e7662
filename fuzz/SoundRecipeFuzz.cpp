// Any bytes as a sound recipe: read or refused with a message, and a recipe
// that is read is synthesised to exactly its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/Synth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recipe = engine::parseSoundRecipe(text, "sounds/fuzz.json", error);
    if (!recipe) {
        if (error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    const engine::PcmClip clip = engine::synthesise(*recipe);
    if (clip.frames() != engine::clipFrames(*recipe)) std::abort();
    return 0;
}
