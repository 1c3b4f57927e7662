#include "platform/render/SvgCost.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/core/FloatText.h"

namespace engine {

namespace {

// Attributes whose numbers are coordinates or sizes of an outline.
constexpr std::array<std::string_view, 15> kGeometry = {"d",  "points", "x", "y",  "x1", "y1",    "x2",    "y2",
                                                        "cx", "cy",     "r", "rx", "ry", "width", "height"};
// A curve or arc is flattened into at most this many pieces.
constexpr double kPiecesPerCurve = 1024;
// Outline length per sum of coordinates: pi for circles, twice for a
// transform that stretches one way more than the dashes do.
constexpr double kLengthPerNumber = 8;
// At most this many entries of a dash pattern count, as in the rasteriser.
constexpr std::size_t kDashEntries = 8;

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// The numbers of one curve or arc of a path command; 0: not a curve. An
// arc has seven, but its two flags may be written as one number ("01"):
// counted as five, it errs on the high side.
int curveNumbers(char command) {
    switch (command) {
        case 'C': case 'c': return 6;
        case 'S': case 's': case 'Q': case 'q': return 4;
        case 'T': case 't': return 2;
        case 'A': case 'a': return 5;
        default: return 0;
    }
}

// Calls take(number, isPercent) for each number in text, and counts the curves
// and arcs of path commands: each letter, and each further group of
// numbers after it (the command repeated without its letter).
template <class Take>
void scanNumbers(std::string_view text, Take&& take, double* curves = nullptr) {
    int groupSize = 0, inCommand = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (curves && std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') {
            groupSize = curveNumbers(c);
            inCommand = 0;
            if (groupSize > 0) *curves += 1;
        }
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-';
        if (!starts) {
            ++i;
            continue;
        }
        const std::optional<DecimalPrefix> number = readDecimalPrefix(text.substr(i));
        if (!number) {
            ++i;
            continue;
        }
        i += number->length;
        const bool percent = i < text.size() && text[i] == '%';
        take(number->outOfRange ? std::numeric_limits<double>::max() : std::fabs(number->value), percent);
        if (curves && groupSize > 0 && inCommand++ >= groupSize && (inCommand - 1) % groupSize == 0) *curves += 1;
    }
}

// The value of an attribute (name="...") or a style property (name: ...;) starting at pos.
std::string_view valueAfter(std::string_view svg, std::size_t pos) {
    while (pos < svg.size() && (svg[pos] == ' ' || svg[pos] == '\t' || svg[pos] == '\n' || svg[pos] == '\r')) ++pos;
    if (pos >= svg.size() || (svg[pos] != '=' && svg[pos] != ':')) return {};
    const bool attribute = svg[pos] == '=';
    ++pos;
    while (pos < svg.size() && (svg[pos] == ' ' || svg[pos] == '\t' || svg[pos] == '\n' || svg[pos] == '\r')) ++pos;
    if (attribute) {
        if (pos >= svg.size() || (svg[pos] != '"' && svg[pos] != '\'')) return {};
        const char quote = svg[pos++];
        const std::size_t end = svg.find(quote, pos);
        return svg.substr(pos, (end == std::string_view::npos ? svg.size() : end) - pos);
    }
    const std::size_t end = svg.find_first_of(";\"'>", pos);
    return svg.substr(pos, (end == std::string_view::npos ? svg.size() : end) - pos);
}

// Calls each(name, value) for every name=value and name:value in the text.
template <class Each>
void forEachSetting(std::string_view svg, Each&& each) {
    for (std::size_t i = 0; i < svg.size(); ++i) {
        if (!isNameChar(svg[i]) || (i > 0 && isNameChar(svg[i - 1]))) continue;
        std::size_t end = i;
        while (end < svg.size() && isNameChar(svg[end])) ++end;
        each(svg.substr(i, end - i), valueAfter(svg, end));
        i = end - 1;
    }
}

// One length of a dash pattern, or infinity for none. The rasteriser reads
// each entry up to a space or comma, as its leading number (0 if none,
// units other than % ignored); every number found anywhere is read too, and
// the shorter pattern counts, so neither reading lets tiny dashes through.
double dashPattern(std::string_view value, double percent) {
    const auto pattern = [](double sum, std::size_t entries) {
        if (std::min(entries, kDashEntries) % 2 == 1) sum *= 2;  // an odd list repeats once more
        return entries > 0 && sum > 1e-6 ? sum : std::numeric_limits<double>::infinity();
    };
    double byNumbers = 0;
    std::size_t numbers = 0;
    scanNumbers(value, [&](double v, bool isPercent) {
        if (numbers++ < kDashEntries) byNumbers += isPercent ? v * percent : v;
    });
    double byEntries = 0;
    std::size_t entries = 0;
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t start = value.find_first_not_of(" \t\r\n,", i);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(value.find_first_of(" \t\r\n,", start), value.size());
        std::string_view entry = value.substr(start, end - start);
        if (!entry.empty() && entry.front() == '+') entry.remove_prefix(1);
        const std::optional<DecimalPrefix> number = readDecimalPrefix(entry);
        double length = 0;
        if (number && !number->outOfRange) {
            length = std::fabs(number->value);
            if (number->length < entry.size() && entry[number->length] == '%') length *= percent;
        } else if (number) {
            length = std::numeric_limits<double>::max();
        }
        if (entries++ < kDashEntries) byEntries += length;
        i = end;
    }
    return std::min(pattern(byNumbers, numbers), pattern(byEntries, entries));
}

std::string roughly(double value) {
    std::ostringstream text;
    text.precision(3);
    text << value;
    return text.str();
}

}  // namespace

// The length a percentage of a dash is of, in the document's units: the
// smallest viewBox's diagonal over the square root of two, as the
// rasteriser resolves it (1 without a viewBox, erring on the high side).
double percentBase(std::string_view svg) {
    double base = std::numeric_limits<double>::infinity();
    forEachSetting(svg, [&](std::string_view name, std::string_view value) {
        if (name != "viewBox") return;
        std::array<double, 4> box{};
        std::size_t n = 0;
        scanNumbers(value, [&](double v, bool) {
            if (n < box.size()) box[n++] = v;
        });
        if (n == box.size()) base = std::min(base, std::sqrt((box[2] * box[2] + box[3] * box[3]) / 2));
    });
    return std::isfinite(base) ? base : 1;
}

SvgCost estimateSvgCost(std::string_view svg) {
    SvgCost cost;
    double coordinates = 0;
    double numbers = 0;
    double curves = 0;
    double shortestPattern = std::numeric_limits<double>::infinity();
    const double percent = percentBase(svg) / 100;
    forEachSetting(svg, [&](std::string_view name, std::string_view value) {
        if (value.empty()) return;
        if (name == "stroke-dasharray") {
            shortestPattern = std::min(shortestPattern, dashPattern(value, percent));
            return;
        }
        if (std::find(kGeometry.begin(), kGeometry.end(), name) == kGeometry.end()) return;
        scanNumbers(
            value,
            [&](double v, bool) {
                coordinates += v;
                numbers += 1;
            },
            name == "d" ? &curves : nullptr);
    });
    cost.segments = numbers + curves * kPiecesPerCurve;
    if (std::isfinite(shortestPattern)) cost.dashes = coordinates * kLengthPerNumber / shortestPattern;
    return cost;
}

std::string svgCostProblem(std::string_view svg) {
    const SvgCost cost = estimateSvgCost(svg);
    if (!(cost.dashes <= kMostSvgDashes))
        return "would draw about " + roughly(cost.dashes) + " dashes, more than " + roughly(kMostSvgDashes);
    if (!(cost.segments <= kMostSvgSegments))
        return "would draw about " + roughly(cost.segments) + " outline pieces, more than " + roughly(kMostSvgSegments);
    return {};
}

}  // namespace engine
