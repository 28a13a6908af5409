/*
 * Builds frame animations from sprite frames or from their cached names, and keeps finished ones
 * in a shared table by name.
 */
#include "engine/render/Animation.h"

#include "engine/render/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    auto* a = new Animation;
    // A negative or NaN delay fails the comparison and becomes 0.
    a->delay_ = delayPerFrame > 0.f ? delayPerFrame : 0.f;
    for (SpriteFrame* f : frames) {
        a->addFrame(f);
    }
    return a;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame) {
    std::vector<SpriteFrame*> frames;
    frames.reserve(names.size());
    for (const std::string& name : names) {
        // An unknown name yields null here, which addFrame() drops: four names with one unknown at
        // 0.1 s leave three frames lasting 0.3 s.
        frames.push_back(SpriteFrameCache::shared().spriteFrameByName(name));
    }
    return create(frames, delayPerFrame);
}

void Animation::addFrame(SpriteFrame* frame) {
    if (frame) {
        frames_.emplace_back(frame);
    }
}

AnimationCache& AnimationCache::shared() {
    // Never deleted, so no destructor releases animations during static destruction at exit.
    static AnimationCache* cache = new AnimationCache;
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation && !name.empty()) {
        // A name already present gets the new animation in place of the old.
        animations_[name] = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    const auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAll() {
    animations_.clear();
}

}  // namespace engine
