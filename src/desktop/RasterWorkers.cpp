/*
 * Runs a queue of rasterising jobs on a few threads and collects the results until the posting
 * thread takes them. The mutex guards the queue, the results, the running count and the stop flag.
 * The set of pending keys belongs to the posting thread alone and needs no lock.
 */
#include "desktop/RasterWorkers.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "desktop/SvgRaster.h"

namespace desktop {

namespace {

// Pictures larger than this many pixels are first tried at the proof's size.
constexpr long kProvenArea = 256 * 256;
// Fine enough that anything a hand-drawn picture holds shows in it.
constexpr int kProofSide = 64;
#ifdef __linux__
constexpr int kNiceness = 5;
#endif

}  // namespace

PreparedRaster rasterisePicture(const std::string& svg, int width, int height, Uint32 format) {
    // 256x256 is just within the limit and made directly; 1920x1080 first gets a 64x64 proof, and
    // 4000x20 one of 64x20. An unreadable SVG therefore fails at the cheap size.
    if (static_cast<long>(width) * height > kProvenArea) {
        PreparedRaster proof =
            prepareRaster(rasteriseSvg(svg, std::min(width, kProofSide), std::min(height, kProofSide)), format);
        if (!proof.surface || proof.uniform) return proof;
        SDL_FreeSurface(proof.surface);
    }
    return prepareRaster(rasteriseSvg(svg, width, height), format);
}

unsigned RasterWorkers::defaultThreads() {
    // The count may be 0 when unknown, which gives one thread; 8 processors give four.
    const unsigned processors = std::thread::hardware_concurrency();
    return std::clamp(processors > 1 ? processors - 1 : 1u, 1u, 4u);
}

RasterWorkers::RasterWorkers(Uint32 format, unsigned threads) : m_format(format) {
    // At least one thread, or waitForAll would never return once a job was posted.
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) m_threads.emplace_back([this] { work(); });
}

RasterWorkers::~RasterWorkers() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Jobs not yet begun are dropped; those already running finish before join returns, and
        // their surfaces are freed below.
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
    for (Done& done : m_done) SDL_FreeSurface(done.raster.surface);
}

void RasterWorkers::post(const std::string& key, const std::string& name, const std::string* svg, int width,
                         int height) {
    if (!m_pending.insert(key).second) return;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({key, name, svg, width, height});
    }
    m_wake.notify_one();
}

void RasterWorkers::takeFinished(std::vector<Done>& done) {
    done.clear();
    if (m_pending.empty()) return;
    {
        const std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    // From here on the same key can be posted again.
    for (const Done& d : done) m_pending.erase(d.key);
}

void RasterWorkers::waitForAll() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: a job leaves it before its result exists, and m_running covers
    // that gap.
    m_finished.wait(lock, [this] { return m_jobs.empty() && m_running == 0; });
}

void RasterWorkers::work() {
#ifdef __linux__
    // Behind the thread that draws: on a busy machine the frame comes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
#endif
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        // Unlocked while rasterising, so that posting, taking and the other workers can go on
        // meanwhile.
        lock.unlock();
        Done done{std::move(job.key), std::move(job.name), rasterisePicture(*job.svg, job.width, job.height, m_format), job.width,
                  job.height};
        lock.lock();
        m_done.push_back(std::move(done));
        --m_running;
        if (m_jobs.empty() && m_running == 0) m_finished.notify_all();
    }
}

}  // namespace desktop
