/*
 * Makes a node that holds a reference to one texture and gets its sprites later as children. A
 * null texture yields a null batch.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& pictureFile) {
    return createWithTexture(TextureCache::shared().addImage(pictureFile));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture) {
    if (!texture) {
        return nullptr;
    }
    auto* batch = new SpriteBatchNode;
    batch->texture_ = texture;
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() = default;

}  // namespace engine
