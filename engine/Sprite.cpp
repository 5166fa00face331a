/*
 * Draws a rectangle of a texture as one quad, and plays frame animations by swapping texture and
 * rectangle. A picture asked for by file name comes from the cache of the joined runtime, else of
 * the current one; with neither, name and rectangle wait until onBound asks again. showPicture and
 * the animation both end in setFrame, which changes texture, rectangle and content size together.
 */
#include "Sprite.h"

#include <algorithm>
#include <utility>

#include "Runtime.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

// The pictures of the tree the sprite joined or, before it joins one, those
// of the director at work: a sprite's size is wanted as soon as it is made.
TextureCache* Sprite::pictures() const {
    Runtime* r = runtime() ? runtime() : Runtime::current();
    return r ? &r->textures : nullptr;
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->showPicture(file, std::nullopt);
    return s;
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file, Rect rect) {
    auto s = std::make_unique<Sprite>();
    s->showPicture(file, rect);
    return s;
}

std::unique_ptr<Sprite> Sprite::createEmpty() { return std::make_unique<Sprite>(); }

const Texture* Sprite::picture(const std::string& file) {
    Runtime* r = Runtime::current();
    return r ? r->textures.get(file) : nullptr;
}

void Sprite::showPicture(const std::string& file, std::optional<Rect> rect) {
    TextureCache* cache = pictures();
    if (!cache) {  // made before any director: the picture comes when the sprite joins one
        m_waitingPicture = file;
        m_waitingRect = rect;
        return;
    }
    const Texture* t = cache->get(file);
    setFrame(t, rect ? *rect : Rect{{0, 0}, t->size()});
}

void Sprite::onBound() {
    if (m_waitingPicture.empty()) return;
    // The name is taken out first, so a later join finds it empty and leaves the frame alone.
    const std::string file = std::exchange(m_waitingPicture, {});
    showPicture(file, m_waitingRect);
}

void Sprite::setTexture(const std::string& file) {
    if (TextureCache* cache = pictures()) setTexture(cache->get(file));
    else showPicture(file, m_rect);
}

void Sprite::setFrame(const Texture* texture, Rect rect) {
    m_texture = texture;
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(DrawList& out, const AffineTransform& world) const {
    if (!m_texture) return;
    // The corners use the content size and the texture coordinates use m_rect, so a content size
    // set after setFrame stretches the picture.
    const Size cs = contentSize();
    DrawQuad q;
    q.texture = m_texture;
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({cs.width, 0});
    q.corners[2] = world.apply({cs.width, cs.height});
    q.corners[3] = world.apply({0, cs.height});
    const Size ts = m_texture->size();
    // A placeholder is drawn whole, whatever the rectangle; a texture without size would divide by
    // zero below.
    if (m_texture->isPlaceholder() || ts.width <= 0 || ts.height <= 0) {
        q.u0 = 0; q.v0 = 0; q.u1 = 1; q.v1 = 1;
    } else {
        // In a texture 128 wide, a rectangle from x 32 to 64 gives u 0.25 to 0.5.
        q.u0 = m_rect.minX() / ts.width;
        q.u1 = m_rect.maxX() / ts.width;
        q.v0 = m_rect.minY() / ts.height;  // rectangles are measured from the top
        q.v1 = m_rect.maxY() / ts.height;
    }
    q.r = color().r / 255.f; q.g = color().g / 255.f; q.b = color().b / 255.f;
    q.a = opacity() / 255.f;
    out.quads.push_back(q);
}

namespace {
class Animate : public IntervalAction {
public:
    // The base is built before m_def, so the duration is read from def before it is moved away.
    explicit Animate(AnimationDef def)
        : IntervalAction(static_cast<float>(double(def.delaySeconds) * def.frames.size() * def.loops)),
          m_def(std::move(def)) {}
    // No frame has index -1, so the first apply after this sets its frame even if that one was
    // shown last.
    void begin() override { m_shown = -1; }
    void apply(float) override {
        auto* sprite = dynamic_cast<Sprite*>(m_target);
        if (!sprite || m_def.frames.empty() || m_def.delaySeconds <= 0) return;
        // From elapsed time, not t: the total may be far beyond float precision.
        const auto index = static_cast<long long>(m_elapsed / m_def.delaySeconds);
        // The last index over all loops. With 4 frames of 0.25 s and 2 loops it is 7: 1.25 s gives
        // index 5, frame 1, while 2 s gives index 8, held to 7, so the run ends on frame 3 instead
        // of wrapping to 0.
        const long long last = static_cast<long long>(m_def.frames.size()) * m_def.loops - 1;
        const int frame = static_cast<int>(std::min(index, last) % static_cast<long long>(m_def.frames.size()));
        if (frame == m_shown) return;
        m_shown = frame;
        sprite->setFrame(m_def.frames[frame].texture, m_def.frames[frame].rect);
    }

private:
    AnimationDef m_def;
    int m_shown = -1;
};
}  // namespace

ActionPtr animate(AnimationDef def) { return std::make_unique<Animate>(std::move(def)); }

}  // namespace engine
