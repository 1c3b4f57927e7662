#pragma once

#include <algorithm>
#include <cmath>

#include "platform/render/OutputView.h"

namespace engine {

// How much particle a frame may blend, every emitter of the scene and of
// the overlay together: a burst of 10,000 particles each the size of the
// screen once took 34 s a frame. Once it is spent, the particles drawn last
// are left out of that frame.
class ParticleArea {
public:
    // Screens' worth of particle pixels a frame: far more than any of the game's own effects cover.
    static constexpr float kScreens = 8;

    void begin(float outputPixels) {
        m_output = std::max(outputPixels, 1.0f);
        m_left = kScreens * m_output;
    }
    // Whether a particle in placement (output pixels) may still be drawn; it
    // counts for at most the whole output.
    bool take(const Placement& p) {
        const float area = std::fabs(p.across.x * p.up.y - p.across.y * p.up.x);
        if (!(area >= 0) || m_left <= 0) return false;
        m_left -= std::min(area, m_output);
        return true;
    }

private:
    float m_output = 1, m_left = 0;
};

}  // namespace engine
