#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Synth.h"

namespace engine {

// The sounds of a folder (its recipe files, without ".json") in the order
// they are best made ahead: longest first, so the music is ready soonest.
std::vector<std::string> bakingOrder(const std::filesystem::path& folder);

// Makes the clips of a sound folder ahead of need, on a worker thread of its
// own, so that no frame waits while a sound is synthesised. Every recipe in
// the folder is queued when the bakery opens, longest first (the music); a
// name asked for that is still waiting moves to the front of the queue.
class ClipBakery {
public:
    struct Baked {
        // Nothing when the sound has no usable recipe; problem says why.
        std::optional<PcmClip> pcm;
        std::string problem;
    };

    // Held, the worker waits for release(): tests see the clips still to come.
    enum class Start { Now, Held };
    explicit ClipBakery(std::filesystem::path folder, Start start = Start::Now);
    ~ClipBakery();
    ClipBakery(const ClipBakery&) = delete;
    ClipBakery& operator=(const ClipBakery&) = delete;

    // The clip of this sound once it is made, handed over once; nothing
    // while it is still being made.
    std::optional<Baked> take(const std::string& name);
    void release();
    // Blocks until everything queued so far is made.
    void finish();

private:
    void work();

    std::filesystem::path m_folder;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;
    std::map<std::string, Baked, std::less<>> m_done;
    bool m_held = false;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace engine
