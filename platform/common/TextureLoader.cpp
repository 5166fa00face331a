/*
 * A worker thread turns posted pictures into GL textures, batch by batch, while callers queue work
 * and collect the results. One mutex guards the queue, the finished list and the flags; m_wake
 * rouses the worker, m_settled those waiting for attach or for a batch to end. The lock is
 * released during the GL work, so post() and takeDone() need not wait for an upload.
 */
#include "TextureLoader.h"

#include <GLES2/gl2.h>

#include <utility>

namespace platform {

TextureLoader::TextureLoader(std::function<bool()> attach, std::function<void()> detach)
    : m_thread([this, attach = std::move(attach), detach = std::move(detach)] { run(attach, detach); }) {}

TextureLoader::~TextureLoader() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

bool TextureLoader::usable() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_settled.wait(lock, [this] { return m_attached >= 0; });
    return m_attached == 1;
}

void TextureLoader::post(const Picture& picture) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_todo.push_back(picture);
    }
    m_wake.notify_one();
}

std::vector<TextureLoader::Done> TextureLoader::takeDone() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_done, {});
}

void TextureLoader::waitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A failed attach ends the wait too, since no batch will ever run then.
    m_settled.wait(lock, [this] { return m_attached == 0 || (m_todo.empty() && m_busy == 0); });
}

void TextureLoader::run(const std::function<bool()>& attach, const std::function<void()>& detach) {
    const bool attached = attach();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_attached = attached ? 1 : 0;
        if (!attached) m_todo.clear();
    }
    m_settled.notify_all();
    if (!attached) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_todo.empty(); });
        if (m_todo.empty()) break;  // stopping, nothing left
        // Everything waiting goes up at once, then one finish for all: a
        // picture is handed over only when the GL has all of it.
        std::deque<Picture> batch = std::exchange(m_todo, {});
        // Set under the same lock that emptied m_todo; otherwise waitIdle() could see an empty
        // queue and return while this batch is still uploading.
        m_busy = batch.size();
        lock.unlock();
        std::vector<Done> done;
        for (const Picture& p : batch) done.push_back({p.uid, makePictureTexture(p.w, p.h, p.pixels)});
        glFinish();
        lock.lock();
        m_done.insert(m_done.end(), done.begin(), done.end());
        m_busy = 0;
        m_settled.notify_all();
    }
    lock.unlock();
    detach();
}

}  // namespace platform
