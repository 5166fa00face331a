// A picture node. Its frame is a rectangle of its texture in points from the
// texture's top-left corner; the content size is the frame's size.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Action.h"
#include "Node.h"
#include "TextureCache.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    // The whole cached picture (a placeholder if the file is missing).
    static std::unique_ptr<Sprite> create(const std::string& file);
    // A sub-rectangle in points, measured from the picture's top-left corner.
    static std::unique_ptr<Sprite> create(const std::string& file, Rect rectPoints);
    // No picture yet: draws nothing until a frame is set (animations set one).
    static std::unique_ptr<Sprite> createEmpty();
    // The cached picture a sprite made now would show (for animation frames);
    // null before any director.
    static const Texture* picture(const std::string& file);

    const Texture* texture() const { return m_texture; }
    // Shows another picture through the same frame rectangle: size and content
    // size stay as they were.
    void setTexture(const Texture* texture) { m_texture = texture; }
    void setTexture(const std::string& file);
    // Texture and rectangle together; the content size follows the rectangle.
    void setFrame(const Texture* texture, Rect rectPoints);
    Rect frameRect() const { return m_rect; }

protected:
    void draw(DrawList& out, const AffineTransform& world) const override;
    void onBound() override;

private:
    TextureCache* pictures() const;
    // The whole picture without a rectangle.
    void showPicture(const std::string& file, std::optional<Rect> rectPoints);
    const Texture* m_texture = nullptr;
    Rect m_rect;
    std::string m_waitingPicture;  // named before there were pictures to take it from
    std::optional<Rect> m_waitingRect;
};

// One frame of a frame animation: a texture and a rectangle in points from its
// top-left corner.
struct AnimationFrame {
    const Texture* texture;
    Rect rect;
};
// A loop count no scene outlives: the animation runs as long as its node.
inline constexpr unsigned kLoopForever = 4294967295u;
struct AnimationDef {
    std::vector<AnimationFrame> frames;
    float delaySeconds = 0.1f;  // per frame
    unsigned loops = 1;         // or kLoopForever
};
// Shows each frame for delaySeconds in turn on the sprite it runs on.
ActionPtr animate(AnimationDef def);

}  // namespace engine
