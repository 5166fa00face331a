// Text drawn with a bitmap font (text BMFont format, page drawn at 2x). The
// content size is the text's extent; characters the font lacks are skipped.
// Glyphs take the label's own colour and opacity.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BitmapFont.h"
#include "Node.h"

namespace engine {

class Texture;

// The code points of a UTF-8 text; a broken sequence yields U+FFFD for each
// byte it spoils, so it never reads past the end (and no font draws it).
std::vector<uint32_t> decodeUtf8(std::string_view text);

class Label : public Node {
public:
    // A missing or broken font gives an empty label and one line on the error log.
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

protected:
    void draw(DrawList& out, const AffineTransform& world) const override;
    void onBound() override;

private:
    void takeFont(Runtime& runtime);
    void layout();
    std::string m_fontFile;
    bool m_fontSought = false;  // a missing font is reported once
    const BitmapFont* m_font = nullptr;
    const Texture* m_page = nullptr;
    std::string m_text;
};

}  // namespace engine
