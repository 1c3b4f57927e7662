#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/OutputView.h"

namespace engine {

// What changed on the output since the last frame, for a backend that keeps
// what it drew and paints only over what moved. Each frame the backend
// gives every item it would draw, back to front: a key (the same thing from
// frame to frame), the numbers that decide its pixels (its draw commands)
// and the box it covers. An item is damaged where it appeared, went, moved,
// changed its numbers or came before another than it did; the damage is a
// few whole-pixel boxes, and an item must be drawn again when its box meets
// one of them. Drawing just those items, clipped to the boxes, in order,
// gives the pixels of a full redraw.
class FrameDamage {
public:
    // At most this many boxes; more are merged where merging adds the least.
    static constexpr std::size_t kMostRegions = 6;
    // Past this share of the output, the whole output is one box.
    static constexpr float kWholeShare = 0.6f;

    // A new frame on an output of this size; a new size damages it whole.
    void begin(float width, float height);
    // Everything is drawn again this frame (a picture decoded, the page redrawn).
    void damageAll() { m_all = true; }
    void add(const void* key, std::span<const float> commands, const OutputBox& box);
    // Works out the damage; regions() and drawn() answer from then on.
    void finish();

    const std::vector<OutputBox>& regions() const { return m_regions; }
    std::size_t count() const { return m_items.size(); }
    bool drawn(std::size_t index) const { return m_drawn[index]; }
    std::span<const float> commands(std::size_t index) const;

private:
    struct Item {
        const void* key;
        std::size_t begin, end;
        OutputBox box;
    };
    void damage(const OutputBox& box);
    void mergeRegions();

    float m_width = 0, m_height = 0;
    bool m_all = true;
    std::vector<Item> m_items, m_last;
    std::vector<float> m_commands, m_lastCommands;
    std::unordered_map<const void*, std::size_t> m_lastIndex;
    std::vector<OutputBox> m_regions;
    std::vector<bool> m_drawn;
};

}  // namespace engine
