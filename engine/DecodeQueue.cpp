/*
 * Passes picture files from queues through worker threads to a store of finished results. A file
 * goes from m_wanted or m_queue to m_inFlight and on to m_ready, changing place under m_mutex so
 * that no caller sees it in between. Workers sleep on m_work, while take sleeps on m_done until
 * its file's decode is over. The bytes decoded and not yet taken hold further decodes back, so
 * taking a result wakes the workers.
 */
#include "DecodeQueue.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {
bool queued(const std::deque<std::string>& q, const std::string& f) { return std::find(q.begin(), q.end(), f) != q.end(); }
// A template because Wanted is private to DecodeQueue and cannot be named here; for a queue of
// plain strings the overload above is the better match.
template <class Wanted>
bool queued(const std::deque<Wanted>& q, const std::string& f) {
    return std::any_of(q.begin(), q.end(), [&](const Wanted& w) { return w.file == f; });
}
}  // namespace

void DecodeQueue::setRoot(std::string root) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_root = std::move(root);
}

// Results already finished stay and can still be taken. A worker in the middle of a decode stores
// its result before it sees the flag.
void DecodeQueue::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
        m_wanted.clear();
        m_sizeQueue.clear();
    }
    m_work.notify_all();
    // Joined without the lock, since a worker needs the mutex to finish its file and to read
    // m_stop.
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
}

void DecodeQueue::setThreads(unsigned n) {
    m_threads = n;
    std::lock_guard<std::mutex> lock(m_mutex);
    startLocked();
}

// Call with m_mutex held; new workers block on it until the caller lets go. A lower thread count
// ends none of those already running.
void DecodeQueue::startLocked() {
    // Started when there is work, and kept: a stage's pictures asked for at
    // its scene's build find them waiting.
    if (m_queue.empty() && m_wanted.empty() && m_sizeQueue.empty()) return;
    while (m_workers.size() < m_threads) m_workers.emplace_back([this] { work(); });
}

void DecodeQueue::want(const std::string& file, size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_inFlight.count(file) || m_ready.count(file)) return;
        // A file that was only preloaded moves up to the wanted ones, so it is not decoded twice.
        std::erase(m_queue, file);
        if (!queued(m_wanted, file)) {
            // The largest first: an upload holds a picture twice for a moment
            // (its pixels and the GL's copy), and the last ones, uploaded with
            // the rest of the stage already there, are then the smallest.
            const auto at = std::find_if(m_wanted.begin(), m_wanted.end(), [&](const Wanted& w) { return w.bytes < bytes; });
            // Goes before the first smaller one: with 4000 and 1000 bytes waiting, 2000 lands
            // between them. Equal sizes keep the order they were asked in.
            m_wanted.insert(at, {file, bytes});
        }
        startLocked();
    }
    m_work.notify_one();
}

void DecodeQueue::preload(const std::vector<std::string>& files, const Holds& holds) {
    if (m_threads == 0) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& f : files) {
            // holds runs with m_mutex held, so it must not call back into this queue. Names
            // repeated within files are caught by the look into m_queue.
            if (holds(f) || m_ready.count(f) || m_inFlight.count(f) || queued(m_queue, f) || queued(m_wanted, f))
                continue;
            m_queue.push_back(f);
        }
        // stop leaves the flag set, and workers started now would return at once if it stayed.
        m_stop = false;
        startLocked();
    }
    m_work.notify_all();
}

void DecodeQueue::learnSizes(const std::vector<std::string>& files, const Holds& holds) {
    if (m_threads == 0) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& f : files)
            if (!holds(f) && !m_sizes.count(f) && !queued(m_sizeQueue, f)) m_sizeQueue.push_back(f);
        m_stop = false;
        startLocked();
    }
    m_work.notify_all();
}

bool DecodeQueue::takeSize(const std::string& file, int& w, int& h) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sizes.find(file);
    if (it == m_sizes.end()) return false;
    std::tie(w, h) = it->second;
    // A size is handed out once; after that learnSizes may queue the file again.
    m_sizes.erase(it);
    return true;
}

// Only a preload not yet begun is dropped; one being decoded still ends up among the results.
void DecodeQueue::forget(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase(m_queue, file);
}

bool DecodeQueue::isDone(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ready.count(file) > 0;
}

bool DecodeQueue::take(const std::string& file, Decoded& out) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Not begun: the caller's to decode now. Being decoded: that is sooner done than starting over.
    std::erase_if(m_wanted, [&](const Wanted& w) { return w.file == file; });
    std::erase(m_queue, file);
    // Any finished decode signals m_done, so the test looks for this file. The wait gives up the
    // mutex, which the worker needs to store the result.
    m_done.wait(lock, [&] { return !m_inFlight.count(file); });
    // A file that failed to decode still counts as taken: the result is true, with no pixels in
    // out.
    if (!takeDoneLocked(file, out)) return false;
    m_work.notify_all();
    return true;
}

bool DecodeQueue::takeOldest(std::string& file, Decoded& out) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_readyOrder.empty()) return false;
            file = m_readyOrder.front();
            m_readyOrder.erase(m_readyOrder.begin());
            // Loops because a name without a result is passed over rather than reported.
            if (takeDoneLocked(file, out)) break;
        }
    }
    m_work.notify_all();
    return true;
}

bool DecodeQueue::takeDoneLocked(const std::string& file, Decoded& out) {
    auto it = m_ready.find(file);
    if (it == m_ready.end()) return false;
    out = std::move(it->second);
    m_ready.erase(it);
    std::erase(m_readyOrder, file);
    // Must mirror the sum added in work, or the room for decodes drifts: 100 x 50 pixels give back
    // 20000 bytes. A failed decode added nothing.
    if (out.pixels) m_readyBytes -= static_cast<size_t>(out.w) * out.h * 4;
    return true;
}

void DecodeQueue::setBacklog(size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // At least 1, because room needs the held bytes to be below the backlog; with 0 no decode
        // could ever begin.
        m_backlog = std::max<size_t>(bytes, 1);
    }
    m_work.notify_all();
}

bool DecodeQueue::busy() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_sizing covers headers that have left their queue but are still being read.
    return !m_queue.empty() || !m_wanted.empty() || !m_inFlight.empty() || !m_sizeQueue.empty() || m_sizing > 0;
}

bool DecodeQueue::hasResults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_ready.empty();
}

void DecodeQueue::work() {
    for (;;) {
        std::string file, path;
        size_t bytes = 0;  // a wanted picture's, known from its header
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Counting what is being decoded: a second worker waits while the
            // first decodes a picture as large as the backlog.
            const auto room = [&] { return m_readyBytes + m_decodingBytes < m_backlog; };
            const auto decodeNext = [&] { return (!m_wanted.empty() || !m_queue.empty()) && room(); };
            m_work.wait(lock, [&] { return m_stop || decodeNext() || !m_sizeQueue.empty(); });
            if (m_stop) return;
            // The wait ended without a stop or a decode to start, so m_sizeQueue cannot be empty
            // here.
            if (!decodeNext()) {
                // A header holds no memory: read while decodes wait for room, too.
                file = std::move(m_sizeQueue.front());
                m_sizeQueue.pop_front();
                path = m_root + "/" + file;
                ++m_sizing;
                lock.unlock();
                int w = 0, h = 0;
                const bool read = readPngSize(path, w, h);  // if not, the caller finds out for itself
                lock.lock();
                --m_sizing;
                if (read) m_sizes.emplace(file, std::make_pair(w, h));
                continue;
            }
            if (!m_wanted.empty()) {
                file = std::move(m_wanted.front().file);
                bytes = m_wanted.front().bytes;
                m_wanted.pop_front();
            } else {
                file = std::move(m_queue.front());
                m_queue.pop_front();
            }
            path = m_root + "/" + file;
            // Under the same lock as the removal from the queue, so take finds the file either
            // queued or in flight and never decodes it a second time.
            m_inFlight.insert(file);
            m_decodingBytes += bytes;
        }
        // The slow part runs without the lock, so other workers and the owner can go on using the
        // queue.
        Decoded d;
        d.pixels = decodePngPixels(path, d.w, d.h);
        if (d.pixels) d.seen = seenPartOf({d.pixels.get(), static_cast<size_t>(d.w) * d.h * 4}, d.w, d.h);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_inFlight.erase(file);
            m_decodingBytes -= bytes;
            // Counted before the next line moves d away.
            if (d.pixels) m_readyBytes += static_cast<size_t>(d.w) * d.h * 4;
            m_ready.insert_or_assign(file, std::move(d));
            m_readyOrder.push_back(file);
        }
        // Wakes all waiters, since each may be waiting for a different file.
        m_done.notify_all();
    }
}

}  // namespace engine
