#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// The frames of the loaded sprite sheets, by frame name. A sheet is read once; a frame name loaded
// again from another sheet replaces the earlier frame.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Reads the property list (an asset name or a path) and its picture: the one the list names
    // (beside the list), else the list's name with ".png". False, with nothing added, when either
    // cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* spriteFrameByName(const std::string& name) const;  // null when unknown
    std::vector<std::string> frameNames() const;                    // sorted

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plistPath, const std::string& textureFile);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::unordered_set<std::string>> framesOfFile_;
};

}  // namespace engine
