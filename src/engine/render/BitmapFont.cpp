#include "engine/render/BitmapFont.h"

#include <cerrno>

#include "engine/core/AssetReport.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr size_t kMaxFntBytes = 4u << 20;

std::unordered_map<std::string, RefPtr<BitmapFont>>& fontCache() {
    static auto* cache = new std::unordered_map<std::string, RefPtr<BitmapFont>>;
    return *cache;
}

}  // namespace

BitmapFont* BitmapFont::load(const std::string& fntName) {
    const std::string path = FileUtils::shared().fullPathForAsset(fntName);
    auto& cache = fontCache();
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second.get();
    }
    std::string bytes;
    if (!FileUtils::shared().readFile(path, bytes, kMaxFntBytes)) {
        reportUnloadableAsset(path, describeFileError(errno));
        return nullptr;
    }
    RefPtr<BitmapFont> font(new BitmapFont);
    if (!parseBitmapFont(bytes, font->data_)) {
        reportUnloadableAsset(path, "not a bitmap-font description, or damaged");
        return nullptr;
    }
    // The pages are named beside the description: by the asset's own name, which the texture cache
    // resolves against the asset root once (the full path would be resolved again when the root is
    // a relative one).
    const size_t slash = fntName.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : fntName.substr(0, slash + 1);
    for (const std::string& file : font->data_.pages) {
        Texture* t = file.empty() ? nullptr : TextureCache::shared().addImage(dir + file);
        if (!t && &file == &font->data_.pages.front()) {
            return nullptr;
        }
        font->pages_.emplace_back(t);
    }
    cache.emplace(path, font);
    return font.get();
}

void BitmapFont::purgeCache() {
    fontCache().clear();
}

Texture* BitmapFont::page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(index)].get()
                                                                 : nullptr;
}

}  // namespace engine
