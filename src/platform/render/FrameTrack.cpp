/*
 * Picks the picture for a clip time by a binary search over the start times, which is why
 * problem() insists on ascending times and on one time per picture.
 */
#include "platform/render/FrameTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameTrack::declare(ClassDecl<FrameTrack>& d) {
    d.field("clip", &FrameTrack::clip)
        .field("target", &FrameTrack::target)
        .field("pictures", &FrameTrack::pictures)
        .field("times", &FrameTrack::times)
        .field("length", &FrameTrack::length);
}

TB_REGISTER(FrameTrack)

const Picture* FrameTrack::pictureAt(double t) const {
    if (length > 0) t = std::fmod(t, static_cast<double>(length));
    const auto& at = times.items();
    // The last picture whose time has come.
    const auto next = std::upper_bound(at.begin(), at.end(), t, [](double now, float start) { return now < start; });
    // Reached before the first start time, and also when there are no times.
    if (next == at.begin()) return nullptr;
    const auto index = static_cast<std::size_t>(next - at.begin()) - 1;
    // With times 0 and 0.25 and length 0.5, t = 0.8 wraps to 0.3 and gives index 1. The bound
    // matters when there are fewer pictures than times.
    return index < pictures.items().size() ? &pictures.items()[index] : nullptr;
}

std::string FrameTrack::problem() const {
    if (pictures.size() != times.size())
        return "has " + std::to_string(pictures.size()) + " pictures but " + std::to_string(times.size()) + " times";
    if (!std::is_sorted(times.begin(), times.end())) return "has times that are not in ascending order";
    if (!(length >= 0)) return "has a negative length";
    return {};
}

}  // namespace engine
