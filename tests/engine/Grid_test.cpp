#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Grid3D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GridAction.h"
#include "engine/scene/GridNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

constexpr int kW = 60;  // not powers of two: the grid texture is larger than the view
constexpr int kH = 40;

// A software device of kW x kH that the texture cache makes its textures on.
class Device : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        TextureCache::shared().attach(sdl_);
        renderer_ = std::make_unique<Renderer>(sdl_, kW, kH);
    }
    void TearDown() override {
        renderer_.reset();
        TextureCache::shared().detach();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    void draw(Node* node) {
        renderer_->beginFrame({0, 0, 0, 255});
        node->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
    }
    // The pixel at view coordinates (origin bottom left).
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (kH - 1 - y) * surface_->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// Left half red, right half green, as a GridNode's content.
GridNode* halves() {
    GridNode* node = GridNode::create();
    LayerColor* left = LayerColor::create({255, 0, 0, 255}, kW / 2.f, kH);
    LayerColor* right = LayerColor::create({0, 255, 0, 255}, kW / 2.f, kH);
    right->setPosition(kW / 2.f, 0.f);
    node->addChild(left);
    node->addChild(right);
    return node;
}

using RenderTextureTest = Device;

TEST_F(RenderTextureTest, CapturesNodesAndShowsThemThroughItsSprite) {
    RefPtr<RenderTexture> rt = RenderTexture::create(kW, kH);
    ASSERT_NE(rt.get(), nullptr);
    RefPtr<Node> content = halves();
    rt->begin({0, 0, 255, 255});
    rt->visit(content.get());
    rt->end();
    // The picture now shows in place of the content, centred on the render texture's position.
    rt->setPosition(kW / 2.f, kH / 2.f);
    draw(rt);
    EXPECT_EQ(at(8, 20).r, 255);
    EXPECT_EQ(at(52, 20).g, 255);

    // A grid on the render texture shows the picture through its mesh (how a page turns).
    rt->setGrid(Grid3D::create(15, 15, {kW, kH}));
    draw(rt);
    EXPECT_EQ(at(8, 20).r, 255);
    EXPECT_EQ(at(52, 20).g, 255);
    rt->setGrid(nullptr);

    // begin clears: with nothing drawn the picture is the clear colour.
    rt->begin({0, 0, 255, 255});
    rt->end();
    draw(rt);
    EXPECT_EQ(at(8, 20).b, 255);
    EXPECT_EQ(at(8, 20).r, 0);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, ALostContextGivesBackAnEmptyTargetThatDrawsAgain) {
    RefPtr<RenderTexture> rt = RenderTexture::create(kW, kH);
    ASSERT_NE(rt.get(), nullptr);
    EXPECT_TRUE(rt->getTexture()->isTarget());
    RefPtr<Node> content = halves();
    rt->begin({0, 0, 0, 0});
    rt->visit(content.get());
    rt->end();
    rt->setPosition(kW / 2.f, kH / 2.f);

    // The context goes and comes back on the same device: the picture is gone, not garbage.
    TextureCache::shared().detach();
    EXPECT_EQ(rt->getTexture()->sdl(), nullptr);
    TextureCache::shared().attach(sdl_);
    ASSERT_NE(rt->getTexture()->sdl(), nullptr);
    draw(rt);
    EXPECT_EQ(at(8, 20).r, 0);
    EXPECT_EQ(at(52, 20).g, 0);

    // Drawn again, it shows the content; the screen is the target again after end().
    rt->begin({0, 0, 0, 0});
    rt->visit(content.get());
    rt->end();
    draw(rt);
    EXPECT_EQ(at(8, 20).r, 255);
    EXPECT_EQ(at(52, 20).g, 255);
}

using GridTest = Device;

TEST_F(GridTest, UnmovedGridShowsTheNodeAsItIs) {
    RefPtr<GridNode> node = halves();
    RefPtr<Grid3D> grid = Grid3D::create(4, 4, {kW, kH});
    ASSERT_NE(grid.get(), nullptr);
    EXPECT_EQ(grid->vertex(4, 4), (Vertex3{kW, kH, 0.f}));
    EXPECT_EQ(grid->vertex(5, 0), Vertex3{});  // out of range reads zero
    node->setGrid(grid);
    draw(node);
    EXPECT_EQ(at(8, 20).r, 255);
    EXPECT_EQ(at(52, 20).g, 255);
}

TEST_F(GridTest, PerspectiveShowsRaisedVerticesLarger) {
    RefPtr<Grid3D> grid = Grid3D::create(1, 1, {kW, kH});
    const Point centre = grid->project({30.f, 20.f, 0.f});
    EXPECT_FLOAT_EQ(centre.x, 30.f);
    const Point rest = grid->project({60.f, 20.f, 0.f});
    EXPECT_FLOAT_EQ(rest.x, 60.f);  // z = 0 keeps its place
    EXPECT_GT(grid->project({60.f, 20.f, 10.f}).x, 60.f);
    EXPECT_LT(grid->project({60.f, 20.f, -10.f}).x, 60.f);
    EXPECT_FLOAT_EQ(grid->project({30.f, 40.f, 5.f}).x, 30.f);  // the middle line stays put
}

TEST_F(GridTest, WaveActionMovesVerticesInZAndComesToRest) {
    RefPtr<GridNode> node = halves();
    RefPtr<Waves3D> wave = Waves3D::create(1.f, 8, 8, 2, 20.f);
    wave->startWithTarget(node);
    ASSERT_NE(node->getGrid(), nullptr);
    EXPECT_EQ(node->getGrid(), wave->getGrid());
    wave->update(0.3f);
    bool moved = false;
    for (int i = 0; i <= 8; ++i) {
        const Vertex3 v = wave->vertex(i, 4);
        moved = moved || std::fabs(v.z) > 1.f;
        EXPECT_EQ(v.x, wave->originalVertex(i, 4).x);
    }
    EXPECT_TRUE(moved);
    draw(node);  // draws through the bent mesh; the edges move, the middles keep their colour
    EXPECT_EQ(at(18, 20).r, 255);
    EXPECT_EQ(at(42, 20).g, 255);
    wave->update(1.f);
    EXPECT_EQ(wave->vertex(3, 3).z, 0.f);
}

TEST_F(GridTest, GridActionRunsOnTheStageAndItsGridStaysUntilDetached) {
    Director::destroy();
    Director::shared().setWinSize({kW, kH});
    Scene* scene = Scene::create();
    GridNode* node = halves();
    scene->addChild(node);
    Director::shared().runWithScene(scene);
    node->runAction(Waves3D::create(0.5f, 4, 4, 1, 10.f));
    Director::shared().stepFrames(10, 1.f / 60.f);
    Grid3D* grid = node->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->vertex(2, 2).z, 0.f);
    Director::shared().stepFrames(30, 1.f / 60.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(node->getGrid(), grid);  // kept, at rest
    EXPECT_EQ(grid->vertex(2, 2).z, 0.f);
    node->setGrid(nullptr);
    draw(node);
    EXPECT_EQ(at(8, 20).r, 255);
    Director::destroy();
}

// A grid that shows its back with a picture of its own, like a page that turns.
class TwoSidedGrid : public Grid3D {
public:
    static TwoSidedGrid* create(int columns, int rows, Size view, Texture* back) {
        auto* grid = new TwoSidedGrid(columns, rows, view, back);
        if (!grid->valid()) {
            delete grid;
            return nullptr;
        }
        return grid;
    }
    void blit(Renderer& renderer) override { blitTwoSided(renderer, back_); }

private:
    TwoSidedGrid(int columns, int rows, Size view, Texture* back)
        : Grid3D(columns, rows, view), back_(back) {}
    Texture* back_;
};

// Turns the picture about its vertical middle line by `degrees` (mirrored at 180).
void flip(Grid3D& grid, float degrees) {
    const float a = degrees * 3.14159265f / 180.f;
    for (int i = 0; i <= grid.columns(); ++i) {
        for (int j = 0; j <= grid.rows(); ++j) {
            Vertex3 v = grid.originalVertex(i, j);
            const float dx = v.x - kW / 2.f;
            grid.setVertex(i, j, {kW / 2.f + dx * std::cos(a), v.y, dx * std::sin(a)});
        }
    }
}

TEST_F(GridTest, TwoSidedGridShowsTheFrontThenTheBackAsItFlips) {
    for (const bool withBack : {false, true}) {
        RefPtr<GridNode> node = halves();
        RefPtr<Texture> back;
        if (withBack) {
            SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
            back = Texture::createFromSurface(blue);
            SDL_FreeSurface(blue);
        }
        RefPtr<TwoSidedGrid> grid = TwoSidedGrid::create(2, 2, {kW, kH}, back.get());
        ASSERT_NE(grid.get(), nullptr);
        node->setGrid(grid);

        flip(*grid, 30.f);  // still the front
        draw(node);
        EXPECT_EQ(at(18, 20).r, 255) << withBack;
        EXPECT_EQ(at(42, 20).g, 255) << withBack;

        flip(*grid, 150.f);  // past the edge: the back faces the viewer
        draw(node);
        const SDL_Color c = at(40, 20);
        if (withBack) {
            EXPECT_EQ(c.b, 255);
            EXPECT_EQ(c.r, 0);
        } else {
            EXPECT_EQ(c.r, 255);
            EXPECT_EQ(c.g, 255);
            EXPECT_EQ(c.b, 255);
        }
    }
}

}  // namespace
