/*
 * Turns the sound recipes of a folder into PCM clips on one worker thread. The constructor fills
 * m_queue, work() takes names from it and puts the results in m_done, and take() either hands out
 * a finished clip or moves its name to the front of the queue, so the caller asks again later.
 * m_mutex guards the queue, the finished clips and the flags; m_changed wakes whoever waits on
 * them.
 */
#include "platform/audio/ClipBakery.h"

#include <algorithm>
#include <vector>

#include "platform/audio/RecipeLengths.h"
#include "platform/audio/SoundFolder.h"

namespace engine {

namespace {

// The sound names of a folder: its recipe files, without ".json".
std::vector<std::string> soundNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            names.push_back(std::filesystem::relative(it->path(), folder, error).replace_extension().generic_string());
    }
    // Directory order can vary, so names are sorted here; the stable sort by length then keeps
    // equal lengths in name order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> bakingOrder(const std::filesystem::path& folder) {
    std::vector<std::string> names = soundNames(folder);
    SoundFolder lengths(folder);
    // A sound whose length can't be told counts as 0 seconds and goes last.
    const auto seconds = [&](const std::string& name) { return lengths.lengthSeconds(name).value_or(0); };
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return seconds(a) > seconds(b); });
    return names;
}

ClipBakery::ClipBakery(std::filesystem::path folder, Start start)
    : m_folder(std::move(folder)), m_held(start == Start::Held) {
    const std::vector<std::string> names = bakingOrder(m_folder);
    m_queue.assign(names.begin(), names.end());
    // Started last, once the queue is filled.
    m_worker = std::thread([this] { work(); });
}

ClipBakery::~ClipBakery() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    // A clip being made is finished before this returns; names still queued are dropped.
    m_worker.join();
}

std::optional<ClipBakery::Baked> ClipBakery::take(const std::string& name) {
    const std::lock_guard lock(m_mutex);
    if (auto it = m_done.find(name); it != m_done.end()) {
        Baked baked = std::move(it->second);
        // The clip leaves the bakery here, so a later take() of the same name has it made anew.
        m_done.erase(it);
        std::erase(m_queue, name);
        return baked;
    }
    std::erase(m_queue, name);
    m_queue.push_front(name);
    m_changed.notify_all();
    return std::nullopt;
}

void ClipBakery::release() {
    {
        const std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

void ClipBakery::finish() {
    std::unique_lock lock(m_mutex);
    m_held = false;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void ClipBakery::work() {
    // The worker reads recipes through a folder of its own: nothing else touches it.
    SoundFolder sounds(m_folder);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || (!m_held && !m_queue.empty()); });
        if (m_stop) return;
        const std::string name = std::move(m_queue.front());
        m_queue.pop_front();
        if (m_done.contains(name)) continue;
        m_busy = true;
        // Synthesis runs unlocked, so take() doesn't wait for it; m_busy tells finish() that a
        // clip is still in hand.
        lock.unlock();
        Baked baked;
        if (const SoundRecipe* recipe = sounds.recipe(name, &baked.problem)) baked.pcm = synthesise(*recipe);
        lock.lock();
        m_done.emplace(name, std::move(baked));
        m_busy = false;
        m_changed.notify_all();
    }
}

}  // namespace engine
