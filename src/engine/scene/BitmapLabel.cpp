/*
 * Turns a string and a bitmap font into textured quads that GlyphQuads draws. layout rebuilds the
 * quads and the content size from scratch; it runs once in create and again when the text or
 * alignment really changes.
 */
#include "engine/scene/BitmapLabel.h"

#include <algorithm>
#include <vector>

#include "engine/render/BitmapFont.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8.h"

namespace engine {

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile,
                                 TextAlignment alignment) {
    BitmapFont* font = BitmapFont::load(fntFile);
    if (!font) {
        return nullptr;
    }
    auto* label = new BitmapLabel;
    label->font_ = font;
    label->alignment_ = alignment;
    label->text_ = text;
    // font_ must be set by now, as layout reads it without a check. setString would skip the
    // layout for an empty text, which equals the initial text_.
    label->layout();
    return label;
}

BitmapLabel::~BitmapLabel() = default;

void BitmapLabel::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        layout();
    }
}

void BitmapLabel::setAlignment(TextAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        layout();
    }
}

void BitmapLabel::layout() {
    clearQuads();
    const BitmapFontData& data = font_->data();
    const std::vector<uint32_t> text = decodeUtf8(text_);

    // First pass: pen positions per line, to know the widths before aligning.
    std::vector<float> lineWidths(1, 0.f);
    struct Placed {
        const BitmapGlyph* glyph;
        float x;
        size_t line;
    };
    std::vector<Placed> placed;
    placed.reserve(text.size());
    float pen = 0.f;
    uint32_t previous = 0;
    for (uint32_t c : text) {
        if (c == '\n') {
            lineWidths.push_back(0.f);
            pen = 0.f;
            previous = 0;
            continue;
        }
        const BitmapGlyph* g = data.glyph(c);
        // A missing character moves neither the pen nor previous, so its neighbours are kerned as
        // if adjacent.
        if (!g) {
            continue;
        }
        // Kerning shifts the glyph itself: with advances of 10 and kerning of -1 the second glyph
        // sits at 9 and the line is 19 wide.
        pen += static_cast<float>(data.kerningAmount(previous, c));
        placed.push_back({g, pen, lineWidths.size() - 1});
        pen += static_cast<float>(g->xAdvance);
        lineWidths.back() = std::max(lineWidths.back(), pen);
        previous = c;
    }
    const float lineHeight = static_cast<float>(data.lineHeight);
    // lineWidths has at least one element, so empty text gives width 0 and the height of one line.
    const float width = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = lineHeight * static_cast<float>(lineWidths.size());
    setContentSize({width, height});

    for (const Placed& p : placed) {
        Texture* page = font_->page(p.glyph->page);
        // A glyph skipped here has already moved the pen, so its space in the line remains.
        if (!page || p.glyph->width == 0 || p.glyph->height == 0) {
            continue;
        }
        const float x0 = p.x + alignmentShift(alignment_, width - lineWidths[p.line]) +
                         static_cast<float>(p.glyph->xOffset);
        // Lines run down while y grows upwards: with two lines of 20, a glyph on the second with
        // yOffset 3 and height 12 spans from 17 down to 5.
        const float top =
            height - lineHeight * static_cast<float>(p.line) - static_cast<float>(p.glyph->yOffset);
        const float x1 = x0 + static_cast<float>(p.glyph->width);
        const float bottom = top - static_cast<float>(p.glyph->height);
        const Rect pixels(static_cast<float>(p.glyph->x), static_cast<float>(p.glyph->y),
                          static_cast<float>(p.glyph->width), static_cast<float>(p.glyph->height));
        addQuad(page, x0, bottom, x1, top, pixels);
    }
}

}  // namespace engine
