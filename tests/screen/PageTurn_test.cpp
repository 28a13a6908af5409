// The page-curl action and its two-sided grid.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsHudFixture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GridNode.h"
#include "engine/scene/LayerColor.h"
#include "screen/ActionPageTurn.h"
#include "screen/BackFaceGrid.h"

namespace {

using namespace engine;
using effectshud::ScreenWorld;

class PageTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(ScreenWorld::shared().layer, nullptr);
        g_Data.screenScale = 1.5f;
    }
    static HeadlessHost& host() { return *ScreenWorld::shared().host; }

    // A red page covering the view, carried by a node that can take a grid.
    static GridNode* redPage() {
        GridNode* page = GridNode::create();
        page->addChild(LayerColor::create({255, 0, 0, 255}, 480.f, 720.f));
        return page;
    }
    static RefPtr<Texture> solid(Color4B c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        RefPtr<Texture> t = Texture::createFromSurface(s);
        SDL_FreeSurface(s);
        return t;
    }
};

TEST_F(PageTurnTest, CurlsTheLeftOfThePageOverItsRightEdgeLowerCornerFirst) {
    RefPtr<GridNode> page = redPage();
    RefPtr<ActionPageTurn> turn = ActionPageTurn::actionWithSize(15, 15, 0.5f);
    ASSERT_NE(turn.get(), nullptr);
    turn->startWithTarget(page);
    ASSERT_NE(page->getGrid(), nullptr);
    ASSERT_EQ(page->getGrid()->viewSize().width, 480.f);

    // Vertices (0, 0), (0, 15) and (7, 7) rest at (0, 0), (0, 720) and (224, 336).
    struct Case {
        float t;
        Vertex3 lowerLeft, upperLeft, middle;
    };
    const Case cases[] = {
        {0.1f, {41.535f, 14.050f, 26.239f}, {6.056f, 720.771f, 9.514f}, {226.984f, 336.365f, 4.874f}},
        // Up to a quarter of the way the curl axis stays 100 (scaled) below the page.
        {0.25f, {133.152f, 46.008f, 43.840f}, {20.425f, 722.608f, 17.289f}, {234.070f, 337.235f, 8.867f}},
        {0.5f, {373.522f, 128.948f, 55.634f}, {73.390f, 729.063f, 31.418f}, {257.902f, 339.875f, 15.691f}},
        // Past half a turn of the bend a corner has gone over the edge and is held there.
        {0.75f, {480.f, 220.440f, 19.285f}, {263.588f, 750.256f, 49.210f}, {331.607f, 346.312f, 24.544f}},
        {0.9f, {480.f, 194.582f, 14.410f}, {480.f, 805.588f, 13.792f}, {480.f, 366.154f, 17.103f}},
    };
    auto expectNear = [](Vertex3 got, Vertex3 want, float t) {
        EXPECT_NEAR(got.x, want.x, 0.02f) << "t " << t;
        EXPECT_NEAR(got.y, want.y, 0.02f) << "t " << t;
        EXPECT_NEAR(got.z, want.z, 0.02f) << "t " << t;
    };
    for (const Case& c : cases) {
        turn->update(c.t);
        expectNear(turn->vertex(0, 0), c.lowerLeft, c.t);
        expectNear(turn->vertex(0, 15), c.upperLeft, c.t);
        expectNear(turn->vertex(7, 7), c.middle, c.t);
        // The right edge is where the page is held.
        for (int j = 0; j <= 15; ++j) {
            const Vertex3 rest = turn->originalVertex(15, j);
            EXPECT_NEAR(turn->vertex(15, j).x, rest.x, 0.01f);
            EXPECT_NEAR(turn->vertex(15, j).y, rest.y, 0.01f);
        }
    }

    // At the start the page lies flat: every vertex at its place, lifted by the least height.
    turn->update(0.f);
    for (int i = 0; i <= 15; ++i) {
        for (int j = 0; j <= 15; ++j) {
            const Vertex3 v = turn->vertex(i, j), rest = turn->originalVertex(i, j);
            EXPECT_NEAR(v.x, rest.x, 0.01f);
            EXPECT_NEAR(v.y, rest.y, 0.01f);
            EXPECT_FLOAT_EQ(v.z, 0.5f);
        }
    }
    // Close to the end the bend is extreme but every vertex is a number; at the end (where the
    // bend would divide by zero) the page is flat.
    turn->update(0.99999f);
    for (int i = 0; i <= 15; ++i) {
        for (int j = 0; j <= 15; ++j) {
            const Vertex3 v = turn->vertex(i, j);
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i << ", " << j;
        }
    }
    turn->update(1.f);
    for (int i = 0; i <= 15; ++i) {
        for (int j = 0; j <= 15; ++j) {
            EXPECT_EQ(turn->vertex(i, j), turn->originalVertex(i, j)) << i << ", " << j;
        }
    }
}

TEST_F(PageTurnTest, ShowsTheBackFacePictureOrWhiteWhereThePageHasTurnedOver) {
    struct Case {
        bool withBack;
        Color4B back;
    };
    for (const Case c : {Case{true, {0, 0, 255, 255}}, Case{false, {255, 255, 255, 255}}}) {
        GridNode* page = redPage();
        ScreenWorld::shared().scene->addChild(page, 100);
        RefPtr<Texture> back = solid({0, 0, 255, 255});
        RefPtr<ActionPageTurn> turn = ActionPageTurn::actionWithSize(15, 15, 0.5f);
        if (c.withBack) {
            turn->setBackTexture(back.get());
        }
        turn->startWithTarget(page);
        auto* grid = dynamic_cast<BackFaceGrid*>(page->getGrid());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->backTexture(), c.withBack ? back.get() : nullptr);
        turn->update(0.5f);
        host().stepFrame(0.f);
        // The lower left corner has curled over: its reverse lies near the right edge, low down;
        // the page's upper right is still its front, and the lower left of the view is bare.
        const Color4B reverse = host().pixel(350, 100);
        EXPECT_EQ(reverse.r, c.back.r) << c.withBack;
        EXPECT_EQ(reverse.g, c.back.g) << c.withBack;
        EXPECT_EQ(reverse.b, c.back.b) << c.withBack;
        const Color4B front = host().pixel(400, 650);
        EXPECT_EQ(front.r, 255);
        EXPECT_EQ(front.g, 0);
        EXPECT_NE(host().pixel(20, 20).r, 255);
        page->removeFromParent();
    }
}

TEST_F(PageTurnTest, AnActionThatCannotTurnIsNotMadeOrLeavesThePageAlone) {
    EXPECT_EQ(ActionPageTurn::actionWithSize(0, 15, 0.5f), nullptr);
    EXPECT_EQ(ActionPageTurn::actionWithSize(15, -1, 0.5f), nullptr);
    EXPECT_EQ(ActionPageTurn::actionWithSize(15, 15, -0.5f), nullptr);
    EXPECT_EQ(ActionPageTurn::actionWithSize(15, 15, std::nanf("")), nullptr);
    // A node that cannot carry a grid: the action runs without one and moves nothing.
    RefPtr<Node> plain = Node::create();
    RefPtr<ActionPageTurn> turn = ActionPageTurn::actionWithSize(15, 15, 0.5f);
    turn->startWithTarget(plain);
    turn->update(0.5f);
    EXPECT_EQ(turn->getGrid(), nullptr);
    EXPECT_EQ(turn->vertex(0, 0), Vertex3{});
}

}  // namespace
