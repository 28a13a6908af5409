// Each lesson played to its end by the touches and buttons its steps ask for, checking after each
// step what the step shows, with a screenshot per step; wrong touches, leaving at any step, and the
// application going to the background during a lesson.
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "LessonFixture.h"
#include "LessonScripts.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "screen/BoardGeometry.h"
#include "support/TextBoxes.h"
#include "tutorial/LessonProgress.h"

namespace lessontest {
namespace {

engine::Point stonePosition(int col, int row) {
    return GameScreen::shared()->stonePosition(col, row);
}

// The item button of the bar in a slot, found by its tag (100 + slot) anywhere under the bar.
engine::Node* barItemButton(engine::Node* node, int slot) {
    for (engine::Node* child : node->getChildren()) {
        if (child->getTag() == 100 + slot && dynamic_cast<engine::MenuItem*>(child)) {
            return child;
        }
        if (engine::Node* found = barItemButton(child, slot)) {
            return found;
        }
    }
    return nullptr;
}

class LessonPlay : public LessonTest {
protected:
    // Waits until the step is shown, checks what it shows, and gives it its input. The step must
    // then have moved on (Exit: the lesson must have ended cleanly).
    void perform(const LessonCase& lesson, size_t step, const std::string& screenshot = "") {
        SCOPED_TRACE("lesson " + std::to_string(lesson.lesson) + " step " + std::to_string(step));
        const Move& move = lesson.moves[step];
        ASSERT_EQ(controller()->step(), static_cast<int>(step));
        ASSERT_EQ(pBody->tutorialStep, static_cast<int>(step));
        ASSERT_TRUE(waitReady());
        if (move.act == Act::Touch || move.act == Act::Drag) {
            // The marker stands on the cell the step waits for once it has faded in.
            ASSERT_TRUE(runUntil([] { return controller()->hintMarker()->isVisible(); }, 3.f));
            EXPECT_EQ(controller()->hintMarker()->getPositionX(), stonePosition(move.col, move.row).x);
            ASSERT_TRUE(runUntil(bodyIdle, 10.f));
        }
        EXPECT_EQ(controller()->nextButton()->isVisible(), move.act == Act::Next);
        EXPECT_EQ(controller()->exitButton()->isVisible(), move.act == Act::Next || move.act == Act::Exit);
        if (!screenshot.empty()) {
            const std::filesystem::path dir = SW_TEST_SHOT_DIR;
            std::filesystem::create_directories(dir);
            host().stepFrame(kFrame);
            const std::string name =
                screenshot + "_lesson" + std::to_string(lesson.lesson) + "_step" + std::to_string(step);
            EXPECT_TRUE(host().saveScreenshot((dir / (name + ".png")).string()));
            for (const std::string& pair : testsupport::overlappingTexts(testsupport::textBoxesOnScreen()))
                ADD_FAILURE() << name << ": " << pair << " overlap";
        }
        const int linesBefore = pBody->linesTotal;
        switch (move.act) {
            case Act::Next:
                tapButton(controller()->nextButton());
                break;
            case Act::Touch:
                tapCell(move.col, move.row);
                break;
            case Act::Drag:
                host().touchDown(cellCenter(move.col, move.row + 1));
                frame();
                host().touchMove(cellCenter(move.col, move.row));
                frame();
                host().touchUp(cellCenter(move.col, move.row));
                frame();
                break;
            case Act::Item:
                tapButton(barItemButton(g_InGameBar, 0));
                ASSERT_TRUE(runUntil([] { return !screen()->itemPopupOpen(); }, 5.f));
                break;
            case Act::Exit:
                tapButton(controller()->exitButton());
                EXPECT_EQ(LessonWorld::shared().menuPage, 6);
                expectLeftCleanly();
                return;
        }
        ASSERT_EQ(controller()->step(), static_cast<int>(step) + 1) << "the step's input did not move it on";
        const bool secondOfPair = step > 0 && (move.act == Act::Touch || move.act == Act::Drag) &&
                                  lesson.moves[step - 1].act == Act::Touch;
        if (secondOfPair && lesson.swapsMakeLines) {
            // The lesson's board makes a line of the two stones the player swapped.
            ASSERT_TRUE(runUntil([&] { return pBody->linesTotal > linesBefore; }, 3.f))
                << "no line from the swap";
        }
    }

    void playTo(const LessonCase& lesson, size_t steps) {
        startLesson(lesson.lesson);
        for (size_t step = 0; step < steps && !HasFatalFailure(); ++step) {
            perform(lesson, step);
        }
    }

    // Nothing of the lesson is left: no controller, the board takes touches again, and in the
    // following seconds no step of it runs.
    static void expectLeftCleanly() {
        EXPECT_EQ(screen()->lessonHooks(), nullptr);
        EXPECT_EQ(screen()->layer()->getChildByTag(11000), nullptr);
        const int step = pBody->tutorialStep;
        runUntil([] { return false; }, 3.f);
        EXPECT_TRUE(screen()->layer()->isTouchEnabled());
        EXPECT_EQ(pBody->tutorialStep, step);
    }
};

class EveryLesson : public LessonPlay,
                    public ::testing::WithParamInterface<std::tuple<LessonCase, const char*>> {
protected:
    void TearDown() override {
        useLanguage("en");
        LessonPlay::TearDown();
    }
};

// In each language, with a screenshot of every step and no text of a step over another.
TEST_P(EveryLesson, IsPlayedToItsEndByItsExpectedInputWithoutTouchingTheSavedGame) {
    const auto& [lesson, language] = GetParam();
    useLanguage(language);
    g_Data.savedGameExists = 1;
    std::memset(static_cast<void*>(&g_Data.savedBody), 0x5A, sizeof g_Data.savedBody);
    startLesson(lesson.lesson);
    for (size_t step = 0; step < lesson.moves.size() && !HasFatalFailure(); ++step) {
        if (step == lesson.moves.size() / 2) {
            // Going to the background and back in the middle of a lesson changes nothing of it.
            host().enterBackground();
            host().enterForeground();
        }
        perform(lesson, step, language);
    }
    EXPECT_TRUE(lessonFinished(lesson.lesson)) << "the lesson list marks it from now on";
    EXPECT_EQ(g_Data.savedGameExists, 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&g_Data.savedBody);
    for (size_t i = 0; i < sizeof g_Data.savedBody; ++i) {
        ASSERT_EQ(bytes[i], 0x5A) << "a lesson board was written into the saved game at byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLessons, EveryLesson,
                         ::testing::Combine(::testing::ValuesIn(lessonCases()),
                                            ::testing::Values("en", "ja", "ko", "zh")),
                         [](const auto& info) {
                             return "Lesson" + std::to_string(std::get<0>(info.param).lesson) + "_" +
                                    std::get<1>(info.param);
                         });

TEST_F(LessonPlay, AWrongTouchAtATouchStepChangesNothing) {
    const LessonCase& lesson = lessonCases()[0];
    startLesson(0);
    for (size_t step = 0; step < lesson.moves.size() && !HasFatalFailure(); ++step) {
        const Move& move = lesson.moves[step];
        if (move.act == Act::Touch) {
            ASSERT_TRUE(waitReady());
            ASSERT_TRUE(runUntil(bodyIdle, 10.f));
            const uint32_t flags = pBody->stateFlags;
            const int selCol = pBody->selCol, selRow = pBody->selRow;
            tapCell(move.col, (move.row + 1) % 7);  // a neighbour of the cell the step points at
            tapAt({5, 5});                          // below the board
            EXPECT_EQ(controller()->step(), static_cast<int>(step));
            EXPECT_EQ(pBody->stateFlags, flags);
            EXPECT_EQ(pBody->selCol, selCol);
            EXPECT_EQ(pBody->selRow, selRow);
        }
        perform(lesson, step);
    }
}

// The step moves on only with the action it asks for: a selection the busy body refuses, or a
// second press of the item button while the item is still being used, leaves it where it is.
TEST_F(LessonPlay, OnlyAnAcceptedSelectionOrItemUseMovesTheLessonOn) {
    const LessonCase& match = lessonCases()[1];
    playTo(match, 2);
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(runUntil(bodyIdle, 10.f));
    pBody->stateFlags |= BODY_BUSY;
    tapCell(2, 1);
    EXPECT_EQ(controller()->step(), 2);
    pBody->stateFlags &= ~BODY_BUSY;
    tapCell(2, 1);
    EXPECT_EQ(controller()->step(), 3);

    const LessonCase& items = lessonCases()[4];
    playTo(items, 1);
    ASSERT_TRUE(waitReady());
    engine::Node* button = barItemButton(g_InGameBar, 0);
    tapButton(button);
    tapButton(button);
    EXPECT_EQ(controller()->step(), 2);
    ASSERT_TRUE(runUntil([] { return !screen()->itemPopupOpen(); }, 5.f));
    tapButton(button);
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(controller()->step(), 2);
    EXPECT_TRUE(controller()->exitButton()->isVisible());
}

TEST_F(LessonPlay, LeavingAtAnyStepOfTheTupleLessonEndsItCleanly) {
    const LessonCase& lesson = lessonCases()[2];
    for (size_t leaveAt = 0; leaveAt + 1 < lesson.moves.size() && !HasFatalFailure(); ++leaveAt) {
        SCOPED_TRACE("leaving at step " + std::to_string(leaveAt));
        playTo(lesson, leaveAt);
        ASSERT_TRUE(waitReady());
        if (controller()->exitButton()->isVisible()) {
            tapButton(controller()->exitButton());
            expectLeftCleanly();
            continue;
        }
        // No Exit on a touch step: the player leaves with the back key or the window closes, and
        // the game scene goes.
        engine::Layer* layer = screen()->layer();
        layer->retain();
        layer->removeFromParent();
        expectLeftCleanly();
        LessonWorld::shared().scene->addChild(layer);
        layer->release();
    }
}

}  // namespace
}  // namespace lessontest
