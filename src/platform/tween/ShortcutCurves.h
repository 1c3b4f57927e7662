#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// Samples for the one-call tweens. t is the elapsed fraction, clamped to [0, 1] (NaN counts as 0).
//
// Punch and shake split the duration into vibrato + 1 equal legs between key poses: rest, then
// one pose per swing or jolt, then rest again. The first leg leaves rest at full speed and the
// others ease in and out, so the motion only stops at the turning points. vibrato < 1 counts as 1.

// x, z and the y base line run linearly from start to end; y adds `jumps` parabolic hops of
// height `power` that meet the base line between hops. Exactly `end` at t = 1. jumps < 1 counts as 1.
Vec3 jumpPosition(Vec3 start, Vec3 end, float power, int jumps, float t);

// Offset making `vibrato` swings in total, the first straight out to `punch`; swing i (from 0)
// reaches (vibrato - i) / vibrato of full strength. Swings toward `punch` go all the way; swings back go to
// -elasticity times that strength, so elasticity 0 only bounces on the punch side and 1 swings just as
// far to the other side. elasticity is clamped to [0, 1]. Exactly zero at t = 1.
Vec3 punchOffset(Vec3 punch, int vibrato, float elasticity, float t);

// Offset of `vibrato` jolts, each heading back across the rest point and turned by up to
// `randomness` degrees (clamped to [0, 180]) from the exact reverse of the previous jolt. Angles are
// taken before the per-axis `strength` is applied, so |offset| never exceeds |strength| on any axis;
// axes with zero strength stay still, and on a single axis randomness shortens jolts instead.
// With fadeOut the jolts shrink linearly to nothing. Same seed, same shake. Exactly zero at t = 1.
Vec3 shakeOffset(Vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed, float t);

}  // namespace engine
