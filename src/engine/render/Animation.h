#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A frame animation: pictures shown one after another, each for the same delay.
class Animation : public Ref {
public:
    // Floating; the null entries of `frames` are left out.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    // Builds the frame list from frame names of the sprite-frame cache; unknown names are left out.
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame);

    void addFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    size_t frameCount() const { return frames_.size(); }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.f;
};

// Frame animations registered by name.
class AnimationCache {
public:
    static AnimationCache& shared();

    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;  // null when unknown
    void removeAnimationByName(const std::string& name);
    void removeAll();

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
