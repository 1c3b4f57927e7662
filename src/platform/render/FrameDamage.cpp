/*
 * Compares each frame's draw items with those of the frame before and reduces the differences to a
 * few pixel boxes to repaint. A frame runs begin, then add for each item from back to front, then
 * finish. begin turns the current lists into the previous ones, and finish matches the two by key,
 * collects the boxes that changed, merges them and marks the items that meet one. A request to
 * repaint everything skips the matching but still leaves this frame's items for the next one to
 * compare with.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Antialiased edges and filtered pictures reach a little past their box.
constexpr float kBleed = 2;

// Written as a negation so that a box with a NaN edge counts as empty too.
bool empty(const OutputBox& b) { return !(b.right > b.left && b.bottom > b.top); }
float area(const OutputBox& b) { return empty(b) ? 0 : (b.right - b.left) * (b.bottom - b.top); }
OutputBox unite(const OutputBox& a, const OutputBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
// Strict comparisons: boxes 0 to 10 and 10 to 20 share an edge but do not meet.
bool meet(const OutputBox& a, const OutputBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool sameBox(const OutputBox& a, const OutputBox& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void FrameDamage::begin(float width, float height) {
    if (width != m_width || height != m_height) m_all = true;
    m_width = width;
    m_height = height;
    // Swapping before clearing keeps last frame's data and reuses the memory of the frame before
    // it.
    std::swap(m_items, m_last);
    std::swap(m_commands, m_lastCommands);
    m_items.clear();
    m_commands.clear();
    m_regions.clear();
}

// Items hold offsets, not pointers, because m_commands may reallocate as it grows. The span
// returned by commands() is therefore good only until the next add or begin.
void FrameDamage::add(const void* key, std::span<const float> commands, const OutputBox& box) {
    const std::size_t begin = m_commands.size();
    m_commands.insert(m_commands.end(), commands.begin(), commands.end());
    m_items.push_back({key, begin, m_commands.size(), box});
}

std::span<const float> FrameDamage::commands(std::size_t index) const {
    const Item& item = m_items[index];
    return std::span<const float>(m_commands).subspan(item.begin, item.end - item.begin);
}

void FrameDamage::damage(const OutputBox& box) {
    if (empty(box)) return;
    // Rounds outward after the bleed: 10.5 to 20.2 becomes 8 to 23. A box wholly off the output
    // turns empty here and is dropped.
    OutputBox grown = {std::floor(std::max(0.0f, box.left - kBleed)), std::floor(std::max(0.0f, box.top - kBleed)),
                       std::ceil(std::min(m_width, box.right + kBleed)),
                       std::ceil(std::min(m_height, box.bottom + kBleed))};
    if (!empty(grown)) m_regions.push_back(grown);
}

void FrameDamage::finish() {
    m_drawn.assign(m_items.size(), false);
    if (!m_all) {
        m_lastIndex.clear();
        for (std::size_t i = 0; i < m_last.size(); ++i) m_lastIndex.emplace(m_last[i].key, i);
        std::vector<bool> kept(m_last.size(), false);
        std::size_t latest = 0;
        bool any = false;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const Item& item = m_items[i];
            const auto found = m_lastIndex.find(item.key);
            // An old item can be matched once, so a repeated key counts as a new item.
            if (found == m_lastIndex.end() || kept[found->second]) {
                damage(item.box);
                continue;
            }
            const std::size_t at = found->second;
            const Item& last = m_last[at];
            kept[at] = true;
            // Matched items must keep rising in last frame's order. If A B C becomes C A B, C sets
            // latest to 2, so A at 0 and B at 1 are damaged, which covers every overlap whose
            // order changed.
            const bool inOrder = !any || at > latest;
            latest = std::max(latest, at);
            any = true;
            const bool same = inOrder && sameBox(item.box, last.box) && item.end - item.begin == last.end - last.begin &&
                              std::equal(m_commands.begin() + static_cast<std::ptrdiff_t>(item.begin),
                                         m_commands.begin() + static_cast<std::ptrdiff_t>(item.end),
                                         m_lastCommands.begin() + static_cast<std::ptrdiff_t>(last.begin));
            if (!same) {
                // The new box needs painting and the old one needs what lay behind it.
                damage(item.box);
                damage(last.box);
            }
        }
        for (std::size_t i = 0; i < m_last.size(); ++i)
            if (!kept[i]) damage(m_last[i].box);
        mergeRegions();
    }
    // Tested again because mergeRegions may have set m_all.
    if (m_all) m_regions.assign(1, OutputBox{0, 0, m_width, m_height});
    m_all = false;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_drawn[i] = std::any_of(m_regions.begin(), m_regions.end(),
                                 [&](const OutputBox& region) { return meet(region, m_items[i].box); });
}

void FrameDamage::mergeRegions() {
    // Boxes that touch become one; then the pair that grows least, until few are left.
    for (bool merged = true; merged;) {
        // Each merge restarts the scan, since the larger box may now touch one already passed. It
        // ends because every merge removes a box.
        merged = false;
        for (std::size_t i = 0; i < m_regions.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < m_regions.size() && !merged; ++j)
                if (meet(m_regions[i], m_regions[j])) {
                    m_regions[i] = unite(m_regions[i], m_regions[j]);
                    m_regions.erase(m_regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (m_regions.size() > kMostRegions) {
        std::size_t bestI = 0, bestJ = 1;
        float bestGrowth = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < m_regions.size(); ++i)
            for (std::size_t j = i + 1; j < m_regions.size(); ++j) {
                // Two 10 by 10 boxes with a gap of 10 between them cost 300 - 200 = 100 extra
                // pixels.
                const float growth =
                    area(unite(m_regions[i], m_regions[j])) - area(m_regions[i]) - area(m_regions[j]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        m_regions[bestI] = unite(m_regions[bestI], m_regions[bestJ]);
        m_regions.erase(m_regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    float total = 0;
    // Boxes joined by the loop above may overlap others, and the shared area then counts twice.
    for (const OutputBox& region : m_regions) total += area(region);
    if (total > kWholeShare * m_width * m_height) m_all = true;
}

}  // namespace engine
