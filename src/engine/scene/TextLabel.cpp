/*
 * Lays text out as glyph quads once and draws them until the text or the font generation changes.
 * layout() does the work: it decodes the string into glyphs, lets breakLines split them into
 * lines, measures each line, sets the content size, then places one quad per visible glyph. The
 * same advance function serves breaking, measuring and placing, so the three agree on every width.
 * Glyphs belong to the shared fonts, which is why draw() compares generations before it uses the
 * quads.
 */
#include "engine/scene/TextLabel.h"

#include <algorithm>
#include <vector>

#include "engine/render/LineBreaks.h"
#include "engine/render/TrueTypeFonts.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// One decoded character. The glyph is null for '\n', and advance() and the placing loop
// dereference it unchecked, so the line spans must leave line feeds out.
struct Item {
    uint32_t code;
    const GlyphImage* glyph;
};

}  // namespace

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextAlignment::Left);
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                             TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    auto* label = new TextLabel;
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    // A negative side becomes 0, which layout() reads as no limit on that axis: the size then
    // comes from the text.
    label->box_ = {std::max(0.f, box.width), std::max(0.f, box.height)};
    label->alignment_ = alignment;
    label->verticalAlignment_ = verticalAlignment;
    label->layout();
    return label;
}

TextLabel::~TextLabel() = default;

void TextLabel::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        layout();
    }
}

void TextLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (fontGeneration_ != TrueTypeFonts::shared().generation()) {
        layout();  // the fonts were purged: the glyphs this label pointed at are gone
    }
    GlyphQuads::draw(renderer, nodeToWorld);
}

void TextLabel::layout() {
    // Cleared before the face is looked up, so a font that fails to open leaves no quads of the
    // former text.
    clearQuads();
    TrueTypeFonts& fonts = TrueTypeFonts::shared();
    fontGeneration_ = fonts.generation();
    face_ = fonts.face(fontName_, fontSize_);
    lines_ = 0;
    if (face_ < 0) {
        setContentSize(box_);
        return;
    }
    const FaceMetrics m = fonts.metrics(face_);

    std::vector<Item> items;
    for (uint32_t c : decodeUtf8(text_)) {
        items.push_back({c, c == '\n' ? nullptr : fonts.glyph(face_, c)});
    }
    // Kerning applies between neighbours drawn by the same face, never across a line start.
    auto advance = [&](size_t i, size_t lineBegin) {
        // Kerning is added to the second glyph of a pair: with an advance of 10 and a kerning of
        // -1 it counts as 9.
        float a = items[i].glyph->advance;
        if (i > lineBegin && items[i - 1].glyph && items[i - 1].glyph->face == items[i].glyph->face) {
            a += fonts.kerning(items[i].glyph->face, items[i - 1].code, items[i].code);
        }
        return a;
    };
    auto measure = [&](size_t begin, size_t end) {
        float w = 0.f;
        while (end > begin && items[end - 1].code == ' ') {
            --end;  // trailing spaces take no room in the line's alignment
        }
        for (size_t i = begin; i < end; ++i) {
            w += advance(i, begin);
        }
        return w;
    };

    std::vector<uint32_t> codes;
    codes.reserve(items.size());
    for (const Item& item : items) {
        codes.push_back(item.code);
    }
    const std::vector<LineSpan> lines = breakLines(codes, box_.width, advance);
    lines_ = static_cast<int>(lines.size());

    std::vector<float> widths;
    widths.reserve(lines.size());
    for (const LineSpan& line : lines) {
        widths.push_back(measure(line.begin, line.end));
    }
    const float textHeight = m.lineSkip * static_cast<float>(lines.size());
    // Without a box width the widest line decides. The maximum is dereferenced, so this needs at
    // least one line, even for empty text.
    const float contentWidth =
        box_.width > 0.f ? box_.width : *std::max_element(widths.begin(), widths.end());
    const float contentHeight = box_.height > 0.f ? box_.height : textHeight;
    setContentSize({contentWidth, contentHeight});

    // Negative when the text is taller than the box: Top then overflows below, Bottom above, and
    // Center by half at each end.
    const float slackY = contentHeight - textHeight;
    const float dropY = verticalAlignment_ == VerticalTextAlignment::Center   ? slackY * 0.5f
                        : verticalAlignment_ == VerticalTextAlignment::Bottom ? slackY
                                                                              : 0.f;
    for (size_t l = 0; l < lines.size(); ++l) {
        float pen = alignmentShift(alignment_, contentWidth - widths[l]);
        // y grows upwards, so later lines get smaller values. With a height of 100, two lines of
        // skip 20, an ascent of 15 and Center, the slack is 60, the drop 30, and the baselines lie
        // at 55 and 35.
        const float baseline = contentHeight - dropY - m.ascent - m.lineSkip * static_cast<float>(l);
        for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const float a = advance(i, lines[l].begin);
            const GlyphImage& g = *items[i].glyph;
            pen += a - g.advance;  // the kerning part moves this glyph
            // A glyph without a page adds no quad but still moves the pen below.
            if (g.page) {
                const float x0 = pen + g.left;
                const float y1 = baseline + g.top;
                addQuad(g.page, x0, y1 - g.pixels.size.height, x0 + g.pixels.size.width, y1, g.pixels);
            }
            pen += g.advance;
        }
    }
}

}  // namespace engine
