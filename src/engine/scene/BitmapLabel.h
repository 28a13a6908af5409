#pragma once

#include <string>

#include "engine/scene/GlyphQuads.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

class BitmapFont;

// Text drawn from a bitmap font (".fnt" and its page pictures): one quad per character over the
// page texture, tinted by the node's colour and opacity. Lines break at '\n' and are aligned inside
// the widest line. Characters the font lacks are left out. The anchor is the centre by default.
class BitmapLabel : public GlyphQuads {
public:
    // Floating; null when the font cannot be loaded.
    static BitmapLabel* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::Left);
    ~BitmapLabel() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);

private:
    BitmapLabel() = default;
    void layout();

    RefPtr<BitmapFont> font_;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace engine
