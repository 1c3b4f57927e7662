/*
 * Recycles coroutine frames through one free list per size class, each class 64 bytes wider than
 * the last. An empty list is refilled by cutting up a new chunk, and a freed frame goes to the
 * front of its list. Chunks stay with the pool, so memory is reused but not handed back while the
 * pool lives.
 */
#include "platform/routine/FramePool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB
constexpr std::size_t kChunkBytes = 64 * 1024;

// The link lies in the free block's own first bytes; a frame overwrites it once the block is
// taken.
struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    void* take(std::size_t cls) {
        FreeBlock*& head = m_free[cls];
        if (!head) refill(cls);
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    void give(void* p, std::size_t cls) {
        auto* block = static_cast<FreeBlock*>(p);
        block->next = m_free[cls];
        m_free[cls] = block;
    }

private:
    void refill(std::size_t cls) {
        // Class 1 has blocks of 128 bytes, so one chunk yields 65536 / 128 = 512 of them.
        const std::size_t blockBytes = (cls + 1) * kGranule;
        const std::size_t count = std::max<std::size_t>(1, kChunkBytes / blockBytes);
        auto chunk = std::make_unique<std::byte[]>(count * blockBytes);
        // Threaded low to high, so frames made one after another sit in order.
        for (std::size_t i = count; i-- > 0;) give(chunk.get() + i * blockBytes, cls);
        m_chunks.push_back(std::move(chunk));
    }

    std::array<FreeBlock*, kClasses> m_free{};
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

// Sizes 1 to 64 give class 0, 65 gives 1 and 1024 gives 15. Size 0 would wrap around, so callers
// test for it first.
std::size_t classOf(std::size_t size) { return (size - 1) / kGranule; }

}  // namespace

void* allocateRoutineFrame(std::size_t size) {
    if (size == 0 || classOf(size) >= kClasses) return ::operator new(size);
    return pool().take(classOf(size));
}

// The size must be the one given at allocation: it alone decides between heap and pool, and which
// list takes the block.
void freeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (size == 0 || classOf(size) >= kClasses) {
        ::operator delete(frame);
        return;
    }
    pool().give(frame, classOf(size));
}

}  // namespace engine
