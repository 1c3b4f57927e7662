#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/TextFit.h"

namespace engine {

class OutputView;
class TextLabel;

// A backend's text labels laid into their boxes with its font, kept while
// the text, the size and the box stay as they are (a frame of labels lays
// out nothing again).
class LabelLayout {
public:
    explicit LabelLayout(TextMeasure measure) : m_measure(std::move(measure)) {}

    // The shown text of label at its size on this frame's output.
    const FittedText& fit(const TextLabel& label, const OutputView& view);
    const TextMeasure& measure() const { return m_measure; }

private:
    TextMeasure m_measure;
    std::unordered_map<std::string, FittedText> m_fits;
    std::string m_key;
};

}  // namespace engine
