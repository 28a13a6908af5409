#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/formats/BitmapFontFile.h"

namespace engine {

class Texture;

// A loaded bitmap font: its description and its page textures.
class BitmapFont : public Ref {
public:
    // The font of a ".fnt" file (asset name or path), loaded once and kept; null when the file or a
    // page picture cannot be read.
    static BitmapFont* load(const std::string& fntName);
    static void purgeCache();

    const BitmapFontData& data() const { return data_; }
    Texture* page(int index) const;

private:
    BitmapFont() = default;

    BitmapFontData data_;
    std::vector<RefPtr<Texture>> pages_;
};

}  // namespace engine
