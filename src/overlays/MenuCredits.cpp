/*
 * Joins localized headings with fixed lists of works and licences into one block of text and shows
 * it on a framed options page. The frame must be built first, because the box and the text are
 * added to its centre panel.
 */
#include "overlays/MenuCredits.h"

#include <string>

#include "engine/scene/TextLabel.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"

namespace {

// Names of works and of their licences stay as their authors wrote them.
constexpr char kFonts[] =
    "Liberation Sans, Liberation Serif: SIL Open Font License 1.1\n"
    "Comfortaa: SIL Open Font License 1.1\n"
    "Junicode: SIL Open Font License 1.1\n"
    "WenQuanYi Micro Hei: Apache License 2.0 or GPL 3 with font exception";
constexpr char kLibraries[] =
    "SDL2, SDL2_image, SDL2_ttf, SDL2_mixer: zlib License\n"
    "FreeType: FreeType License\n"
    "libpng: PNG Reference Library License\n"
    "libogg, libvorbis: BSD 3-Clause License\n"
    "pugixml: MIT License\n"
    "zlib: zlib License";
constexpr char kGeneratorLibraries[] = "cairo: LGPL 2.1 or MPL 1.1\nlibdeflate: MIT License";

}  // namespace

MenuCredits* MenuCredits::node() {
    auto* page = new MenuCredits;
    if (!page->init()) {
        // A page that failed to build is released here, so callers receive either a finished page
        // or null.
        page->release();
        return nullptr;
    }
    return page;
}

bool MenuCredits::init() {
    setTag(kTag);
    buildFrame();
    // Added before the text, so that the box lies behind it.
    AppendUIBox(centerPanel_, fccpx2(160, 250), fccrectx2(0, 0, 290, 372));
    const std::string text = std::string("Stonewright\n") + KLocalizedString("credits_art") + "\n\n" +
                             KLocalizedString("credits_fonts") + "\n" + kFonts + "\n\n" +
                             KLocalizedString("credits_libraries") + "\n" + kLibraries + "\n\n" +
                             KLocalizedString("credits_generator") + "\n" + kGeneratorLibraries;
    // The text area shares the box's centre and is smaller: 262 of 290 wide leaves 14 at each
    // side, 350 of 372 high leaves 11 above and below.
    text_ = engine::TextLabel::create(text, "ArialMT", fvaluex2(10), fccsizex2(262, 350),
                                      engine::TextAlignment::Left, engine::VerticalTextAlignment::Center);
    text_->setPosition(fccpx2(160, 250));
    centerPanel_->addChild(text_);
    return true;
}
