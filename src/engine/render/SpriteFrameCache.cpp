#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cerrno>

#include "engine/core/AssetReport.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/formats/SpriteSheetPlist.h"

namespace engine {
namespace {

// A sprite-sheet list is a few hundred kilobytes at most; anything far larger is not one.
constexpr size_t kMaxPlistBytes = 16u << 20;

// Keeps the trailing slash, so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and a bare "menu.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Only a dot after the last slash counts as an extension: "ui/menu.plist" becomes "ui/menu.png",
// while "v1.2/menu" becomes "v1.2/menu.png".
std::string withPngExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Never destroyed, like the texture cache its frames point into.
    static SpriteFrameCache* cache = new SpriteFrameCache;
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, std::string());
}

// An empty texture name here means the list's name with ".png"; the picture named inside the list
// is consulted only by the one-argument form.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, textureFile.empty() ? withPngExtension(plist) : textureFile);
}

bool SpriteFrameCache::load(const std::string& plistName, const std::string& textureFile) {
    const std::string plistPath = FileUtils::shared().fullPathForAsset(plistName);
    if (framesOfFile_.count(plistPath)) {
        return true;
    }
    std::string bytes;
    if (!FileUtils::shared().readFile(plistPath, bytes, kMaxPlistBytes)) {
        reportUnloadableAsset(plistPath, describeFileError(errno));
        return false;
    }
    SpriteSheetData sheet;
    if (!parseSpriteSheetPlist(bytes, sheet)) {
        reportUnloadableAsset(plistPath, "not a sprite-sheet list, or damaged");
        return false;
    }
    // The picture is named like the list, by asset name: the texture cache resolves it against the
    // asset root once (the resolved list path would be resolved a second time under a relative root).
    std::string picture = textureFile;
    if (picture.empty()) {
        picture = sheet.textureFileName.empty() ? withPngExtension(plistName)
                                                : directoryOf(plistName) + sheet.textureFileName;
    }
    // A sheet decodes to at most the size its list declares.
    const uint64_t declared =
        static_cast<uint64_t>(sheet.textureSize.width) * static_cast<uint64_t>(sheet.textureSize.height);
    Texture* texture = TextureCache::shared().addImage(
        picture, declared > 0 ? std::min<uint64_t>(declared, kMaxSheetPixels) : kMaxSheetPixels);
    if (!texture) {
        return false;
    }
    // Frames must lie inside the picture actually loaded, whatever size the list claims.
    const Size pictureSize = texture->contentSize();
    auto& names = framesOfFile_[plistPath];
    for (const SheetFrame& f : sheet.frames) {
        if (!f.fitsIn(pictureSize)) {
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, f.frame, f.rotated, f.offset, f.sourceSize);
        frames_[f.name] = frame;
        names.insert(f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !name.empty()) {
        frames_[name] = frame;
    }
}

// The pointer is borrowed: a caller that keeps the frame beyond a removal or replacement needs its
// own reference.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& entry : frames_) {
        names.push_back(entry.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const auto it = framesOfFile_.find(FileUtils::shared().fullPathForAsset(plist));
    if (it == framesOfFile_.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        frames_.erase(name);
    }
    framesOfFile_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference. The record of lists is emptied too, so that adding
    // a list again reads it anew and brings the dropped frames back.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
    framesOfFile_.clear();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesOfFile_.clear();
}

}  // namespace engine
