#pragma once

#include <string>

#include "engine/scene/GlyphQuads.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

// Text in a TrueType face (see TrueTypeFonts for the font names and the fallback to the CJK face),
// drawn from the shared glyph atlas, tinted by the node's colour and opacity.
//
// Without a box the label is as large as its text and breaks lines only at '\n'. With a box
// (width, height) the text wraps inside the width (where LineBreaks allows: at spaces, and between
// Chinese and Japanese characters but for their closing and opening punctuation; a word
// wider than the box is split), each line is aligned left, centred or right, and the block of
// lines sits at the top, middle or bottom of the box; a box height of 0 takes the text's height.
// The layout is redone only when the text changes. The anchor is the centre by default.
class TextLabel : public GlyphQuads {
public:
    // Floating; never null (a font that cannot be opened gives an empty label of the box's size).
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                             TextAlignment alignment,
                             VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);
    ~TextLabel() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    int lineCount() const { return lines_; }
    bool hasFont() const { return face_ >= 0; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    TextLabel() = default;
    void layout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0.f;
    Size box_;
    TextAlignment alignment_ = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment_ = VerticalTextAlignment::Top;
    int face_ = -1;
    int lines_ = 0;
    uint32_t fontGeneration_ = 0;
};

}  // namespace engine
