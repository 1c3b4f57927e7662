/*
 * Converts between Euler angles and quaternions, rotates vectors and formats them for the log.
 * fromEuler and toEuler rely on the same order of turns, so a change to one needs the matching
 * change in the other.
 */
#include "platform/core/Math.h"

#include <cstdio>

namespace engine {

namespace {
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

Quat axisAngle(float ax, float ay, float az, float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}
}  // namespace

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quat Quat::fromEuler(Vec3 d) {
    // Applied z, then x, then y: q = qy * qx * qz.
    if (d.x == 0 && d.y == 0) return d.z == 0 && !std::signbit(d.z) ? Quat{} : axisAngle(0, 0, 1, d.z);
    return axisAngle(0, 1, 0, d.y) * axisAngle(1, 0, 0, d.x) * axisAngle(0, 0, 1, d.z);
}

Vec3 Quat::toEuler() const {
    // A turn about z alone is read straight from the half angle: z = w gives 45 degrees from
    // atan2, doubled to 90.
    if (x == 0 && y == 0) return {0, 0, wrapDegrees(2.0f * std::atan2(z, w) * kRadToDeg)};
    // Rotation matrix entries of q = qy * qx * qz.
    const float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart, so
    // z is set to 0 and y takes the whole turn.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Vec3 Quat::rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    // Gives the same result as q * v * inverse(q) with fewer multiplications, but only for a unit
    // quaternion.
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

std::string toString(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string toString(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

}  // namespace engine
