/*
 * Small value types for positions, colours and rotations, passed by copy. Equality compares
 * components exactly, with no tolerance, so results of rounded arithmetic may differ where they
 * look the same. Nothing here normalises a Quat: whoever fills in its components must keep it at
 * unit length.
 */
#pragma once

#include <cmath>
#include <string>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    friend constexpr bool operator==(Vec3, Vec3) = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not limited to 0 to 1: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Components run from 0 to 1.
struct Color {
    // Opaque white by default.
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Color, Color) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

// Unit quaternion; Euler angles are applied z first, then x, then y, in degrees.
struct Quat {
    // The default is the identity, which turns nothing.
    float x = 0, y = 0, z = 0, w = 1;

    static Quat fromEuler(Vec3 degrees);
    Vec3 toEuler() const;  // each angle in [0, 360)
    // The right-hand side is applied first: (a * b).rotate(v) is a.rotate(b.rotate(v)), up to
    // rounding.
    Quat operator*(Quat o) const;
    Vec3 rotate(Vec3 v) const;
    // Negating the vector part inverts the rotation only at unit length; there is no division by
    // the squared length.
    Quat inverse() const { return {-x, -y, -z, w}; }
};

// The text form used in log lines, e.g. "(1.00, 2.50, 0.00)".
std::string toString(Vec3 v);
std::string toString(Vec2 v);

// Wraps an angle into [0, 360).
float wrapDegrees(float degrees);

}  // namespace engine
