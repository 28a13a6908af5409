#pragma once

// The game screen on the headless host as the application has it: the generated assets, the
// strings, the overlays above the screen, a scene holding the screen. Made once per test program
// (the screen is a process-wide singleton); each test starts a stage of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "engine/core/FileUtils.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "overlays/GameOverlaysRegistration.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/BoardGeometry.h"
#include "screen/GameClock.h"
#include "screen/GameOverlays.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace stagetest {

inline constexpr float kFrame = 1.f / 60.f;

struct StageWorld {
    std::unique_ptr<engine::HeadlessHost> host;
    engine::Scene* scene = nullptr;
    PuzzleLayer* layer = nullptr;
    std::string dataDir;

    static StageWorld& shared() {
        static StageWorld world;
        return world;
    }

private:
    StageWorld() {
        char pattern[] = "/tmp/sw-stage-XXXXXX";
        if (mkdtemp(pattern)) {
            dataDir = pattern;
        }
        engine::FileUtils::shared().setAssetRoot(SW_TEST_ASSET_DIR);
        engine::FileUtils::shared().setWritablePath(dataDir);
        g_Data.screenScale = 1.5f;
        g_Data.interfaceHelpShown = 1;
        g_Data.interfaceHelp2Shown = 1;
        host = std::make_unique<engine::HeadlessHost>(480, 720);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("imgAll.plist");
        KDataBase::sharedDataBase();
        registerGameOverlays();
        // As the application has it until the menus exist: every way out plays the level again,
        // from the next frame on (the button that asks is the screen's own).
        GameOverlays::shared().leaveToMenu = [this](int) {
            scene->schedule("replay", [this](float) {
                scene->unschedule("replay");
                enter(LaunchMode::NewStage, pBody->level);
            });
        };
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        g_MsgManager.Init();
        layer = &PuzzleLayerProbe::screen();
        scene->addChild(layer);
    }

public:
    // Leaves the stage and enters it again in a launch mode, as the game scene's start does.
    void enter(LaunchMode mode, int level) {
        g_MsgManager.Reset();
        layer->chooseRun(mode, level);
        layer->retain();
        scene->removeChild(layer);
        scene->addChild(layer);
        layer->release();
    }

private:
    ~StageWorld() {
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir);
        }
    }
};

class StageTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_NE(layer(), nullptr);
        sounds_.clear();
        setScreenSoundListener([this](Sound n) { sounds_.push_back(n); });
    }
    void TearDown() override {
        setScreenSoundListener({});
        setGameClock(std::nullopt);
        layer()->holdFrame(false);
    }

    static PuzzleLayer* layer() { return StageWorld::shared().layer; }
    static engine::HeadlessHost& host() { return *StageWorld::shared().host; }
    static void frame() { engine::Director::shared().stepFrames(1, kFrame); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }

    // A new stage of `level` seeded from `clock`, run until the body waits for the first move.
    static void startStage(int level, uint32_t clock) {
        setGameClock(clock);
        g_Data.difficulty = DIFFICULTY_NORMAL;
        g_Data.level = static_cast<int16_t>(level);
        StageWorld::shared().enter(LaunchMode::NewStage, level);
        ASSERT_TRUE(runUntil([] { return waitingForMove(); }, 10.f)) << "the stage never began";
    }

    // Steps frames until done() or `seconds` have passed; whether done() came true.
    static bool runUntil(const std::function<bool()>& done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    static bool waitingForMove() {
        return pBody->stagePhase == StagePhase::Playing && pBody->actState == ActState::WaitInput &&
               g_MsgManager.IsEmpty() && !(pBody->stateFlags & BODY_BUSY) &&
               PuzzleLayerProbe::pendingStartAnims(*layer()) == 0;
    }

    // A tap on the centre of a board cell, as the finger gives it.
    static void tapCell(int col, int row, int finger = 0) {
        host().tap(cellCenter(static_cast<float>(col), static_cast<float>(row)), finger);
    }

    static engine::Sprite* stone(int col, int row) {
        return PuzzleLayerProbe::board(*layer()).stone(col, row);
    }

    // The frame name a board cell's stone must show: quest, else ice, else its colour.
    static const char* expectedPicture(const KPuzzleCell& cell) {
        static const char* const kNormal[] = {"daguz.png", "laguz.png", "eiwaz.png", "kenaz.png",
                                              "nautiz.png"};
        static const char* const kIce[] = {"ice_05.png", "ice_02.png", "ice_01.png", "ice_03.png",
                                           "ice_04.png"};
        if (cell.Has(CELL_QUEST)) {
            return "gc_question_stone.png";
        }
        if (cell.colour < 0 || cell.colour >= kColourCount) {
            return nullptr;
        }
        return cell.Has(CELL_FROZEN) ? kIce[cell.colour] : kNormal[cell.colour];
    }

    // Every stone sprite shows its cell: the picture, the spirit, at the cell centre, fully opaque.
    static ::testing::AssertionResult boardAgrees() {
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                const KPuzzleCell& cell = pBody->board.Cell(col, row);
                engine::Sprite* s = stone(col, row);
                const engine::Point at = s->getPosition();
                const engine::Point want = cellCenter(static_cast<float>(col), static_cast<float>(row));
                const char* picture = expectedPicture(cell);
                engine::SpriteFrame* frame =
                    picture ? engine::SpriteFrameCache::shared().spriteFrameByName(picture) : nullptr;
                auto fail = [&](const char* what) {
                    return ::testing::AssertionFailure() << "cell (" << col << ", " << row << "): " << what;
                };
                if (!s->isVisible()) {
                    return fail("hidden");
                }
                if (s->getOpacity() != 255) {
                    return fail("not opaque");
                }
                if (std::abs(at.x - want.x) > 0.01f || std::abs(at.y - want.y) > 0.01f) {
                    return fail("off its centre");
                }
                if (!frame || !s->isFrameDisplayed(frame)) {
                    return fail("wrong picture");
                }
                auto* spirit = static_cast<engine::Sprite*>(s->getChildByTag(1));
                if (cell.Has(CELL_SPIRIT) != (spirit != nullptr)) {
                    return fail("spirit picture missing or left over");
                }
                if (spirit && cell.value >= 1) {
                    const int t = cell.value > 5 ? 5 : cell.value;
                    if (!spirit->isFrameDisplayed(
                            PuzzleLayerProbe::board(*layer()).spiritFrame(cell.colour * 5 + t - 1))) {
                        return fail("wrong spirit picture");
                    }
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The first visible menu button under a node, in view pixels, for a tap.
    static bool buttonCentre(engine::Node* node, engine::Point& out) {
        if (!node) {
            return false;
        }
        if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isVisible()) {
            const engine::Size size = item->getContentSize();
            out = item->convertToWorldSpace({size.width / 2, size.height / 2});
            return true;
        }
        for (engine::Node* child : node->getChildren()) {
            if (child->isVisible() && buttonCentre(child, out)) {
                return true;
            }
        }
        return false;
    }

    // The centre of the descendant of node tagged `tag`, in view pixels, for a tap.
    static bool centreOfTagged(engine::Node* node, int tag, engine::Point& out) {
        if (!node) {
            return false;
        }
        for (engine::Node* child : node->getChildren()) {
            if (child->getTag() == tag && child->isVisible()) {
                const engine::Size size = child->getContentSize();
                out = child->convertToWorldSpace({size.width / 2, size.height / 2});
                return true;
            }
            if (centreOfTagged(child, tag, out)) {
                return true;
            }
        }
        return false;
    }

    bool played(Sound sound) const {
        for (Sound n : sounds_) {
            if (n == sound) {
                return true;
            }
        }
        return false;
    }

    std::vector<Sound> sounds_;
};

}  // namespace stagetest
