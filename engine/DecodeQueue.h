// Worker threads that decode pictures and read their headers ahead of need.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PngFile.h"

namespace engine {

// Three kinds of work, in this order: pictures wanted now, pictures decoded
// ahead, and headers. Decodes are held back while more than a backlog of
// pixels waits to be taken. Workers start when there is work and are kept; they
// only make pixel buffers, which the thread that owns the queue takes.
class DecodeQueue {
public:
    // A worker's result: no pixels when the file would not decode.
    struct Decoded {
        DecodedPixels pixels;
        int w = 0, h = 0;
        std::optional<SeenPart> seen;
    };
    // Says which files the caller holds already, so none is queued again.
    using Holds = std::function<bool(const std::string&)>;

    DecodeQueue() = default;
    ~DecodeQueue() { stop(); }
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // The folder the files are named in.
    void setRoot(std::string root);
    // Up to `n` workers; 0 queues nothing.
    void setThreads(unsigned n);
    unsigned threads() const { return m_threads; }
    bool started() const { return !m_workers.empty(); }
    // Drops what is queued and joins the workers.
    void stop();

    // `file` decoded before every preload, unless a worker has it or has done
    // it; of those wanted, the largest (`bytes` decoded) first.
    void want(const std::string& file, size_t bytes);
    // Queued to decode after what is queued already; files the caller holds,
    // queued, being decoded or done are skipped.
    void preload(const std::vector<std::string>& files, const Holds& holds);
    // Headers to read after every decode.
    void learnSizes(const std::vector<std::string>& files, const Holds& holds);
    // Takes the header a worker read for `file`; false when none has.
    bool takeSize(const std::string& file, int& w, int& h);
    // No worker need decode `file` any more, unless it was wanted.
    void forget(const std::string& file);

    bool isDone(const std::string& file);
    // Takes `file`'s result (waiting while one decodes it; one not begun is
    // no longer queued); false when no worker has it.
    bool take(const std::string& file, Decoded& out);
    // Takes the result finished first of those not taken; false when none is.
    bool takeOldest(std::string& file, Decoded& out);

    // Decodes wait while results not taken hold more than `bytes`: a
    // renderer that frees pixels as it uploads them then holds a stage's
    // pictures about once, not once decoded and once in the GL. One taken
    // before a worker began it is the taker's to decode.
    void setBacklog(size_t bytes);
    // True while a worker still has files to decode or headers to read.
    bool busy();
    // True while a result waits to be taken.
    bool hasResults();

private:
    void work();
    void startLocked();
    // Moves `file`'s result out; false when there is none.
    bool takeDoneLocked(const std::string& file, Decoded& out);

    unsigned m_threads = 0;
    std::vector<std::thread> m_workers;

    // Shared with the workers, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_done;          // a decode finished
    std::condition_variable m_work;          // workers wait here for files, room or the stop
    std::string m_root;
    struct Wanted {
        std::string file;
        size_t bytes;
    };
    std::deque<Wanted> m_wanted;             // decoded first, largest first
    std::deque<std::string> m_queue;         // preloads not yet taken, in order
    std::deque<std::string> m_sizeQueue;     // headers to read, after every decode
    std::map<std::string, std::pair<int, int>> m_sizes;  // headers read ahead
    size_t m_sizing = 0;                     // headers being read now
    std::set<std::string> m_inFlight;        // being decoded now
    std::map<std::string, Decoded> m_ready;  // decoded (or failed), not yet taken
    std::vector<std::string> m_readyOrder;   // m_ready's names in the order they finished
    bool m_stop = false;
    size_t m_readyBytes = 0, m_decodingBytes = 0, m_backlog = SIZE_MAX;
};

}  // namespace engine
