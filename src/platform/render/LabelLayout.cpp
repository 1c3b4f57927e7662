#include "platform/render/LabelLayout.h"

#include <cmath>

#include "platform/render/OutputView.h"
#include "platform/render/TextLabel.h"

namespace engine {

namespace {
// Enough for every label of a few screens; a tween's passing sizes go again.
constexpr std::size_t kMostFits = 512;
}  // namespace

const FittedText& LabelLayout::fit(const TextLabel& label, const OutputView& view) {
    const float em = view.labelEm(label);
    const Vec2 box = view.labelBox(label);
    const std::string_view text = label.shown();
    m_key.clear();
    for (float n : {em, box.x, box.y}) {
        m_key += std::to_string(std::lround(n * 16));
        m_key += ':';
    }
    m_key += text;
    if (const auto found = m_fits.find(m_key); found != m_fits.end()) return found->second;
    if (m_fits.size() >= kMostFits) m_fits.clear();
    return m_fits.emplace(m_key, fitText(text, em, box.x, box.y, m_measure)).first->second;
}

}  // namespace engine
