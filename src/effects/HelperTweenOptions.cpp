/*
 * Packs the settings shared by the tween helpers into one TweenOptions; the caller still adds the
 * target.
 */
#include "effects/HelperTweenOptions.h"

namespace game {

engine::TweenOptions helperTweenOptions(float time, float delay, engine::Ease ease, engine::LoopType loop, bool local) {
    engine::TweenOptions options;
    options.time = time;
    options.delay = delay;
    options.ease = ease;
    options.loop = loop;
    options.local = local;
    return options;
}

}  // namespace game
