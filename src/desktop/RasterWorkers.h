#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "desktop/TextureCache.h"

namespace desktop {

// A picture's SVG rasterised at width x height and prepared in format. A
// large one whose small proof comes out all one colour (a plain shade) is
// kept at the proof's size: it is drawn as a fill, whatever its size.
PreparedRaster rasterisePicture(const std::string& svg, int width, int height, Uint32 format);

// Rasterises pictures on threads of its own, so that a frame need not wait
// for a raster that one of another size can stand in for meanwhile, and the
// pictures a scene shows first are made side by side. Posting and taking are
// for one thread only (the renderer's).
class RasterWorkers {
public:
    struct Done {
        std::string key, name;
        PreparedRaster raster;
        int width = 0, height = 0;
    };

    explicit RasterWorkers(Uint32 format, unsigned threads = defaultThreads());
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // The picture called name, under key; svg must stay where it is until
    // the job is taken. A key already posted and not yet taken is not posted again.
    void post(const std::string& key, const std::string& name, const std::string* svg, int width, int height);
    // Posted and not yet taken.
    bool pending(const std::string& key) const { return m_pending.contains(key); }
    bool idle() const { return m_pending.empty(); }
    // Moves the finished rasters into done (whose surfaces the caller then owns).
    void takeFinished(std::vector<Done>& done);
    // Until every job posted so far is finished.
    void waitForAll();

    // One fewer than the processors, one to four.
    static unsigned defaultThreads();

private:
    struct Job {
        std::string key, name;
        const std::string* svg;
        int width, height;
    };
    void work();

    Uint32 m_format;
    std::unordered_set<std::string> m_pending;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    std::size_t m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace desktop
