/*
 * Builds the daily page once and fills it again each time it is entered. init() lays out empty
 * labels, the day squares and the buttons; onEnter() takes the day from the game's clock, reads
 * the stored records, writes the results, the streak and the squares, and chooses which buttons
 * show. Play, Practice and Watch pass through startRun(), which chooses the run before it asks for
 * the game. The tap handlers use today_ as found on entry and do not ask the clock again.
 */
#include "frontend/LayerDaily.h"

#include <string>

#include "bridge/ActivityShare.h"
#include "engine/host/Clipboard.h"
#include "engine/host/InputScript.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TextLabel.h"
#include "frontend/DailyTexts.h"
#include "frontend/MenuPages.h"
#include "menukit/LocalizedFormat.h"
#include "rules/LevelBands.h"
#include "screen/DailyRun.h"
#include "screen/GameClock.h"
#include "screen/GameOverlays.h"
#include "sound/SoundManager.h"
#include "sound/SoundTable.h"
#include "state/DailyRule.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"

namespace {

constexpr float kCopiedSeconds = 2.f;
constexpr int kMarksPerRow = 15;
constexpr float kMarkSize = 14.f;
// Leaves a gap of 2.5 between squares of 14; a row of fifteen takes 247.5.
constexpr float kMarkPitch = 16.5f;
constexpr engine::Color3B kCaptionColour{73, 220, 6};
constexpr engine::Color3B kTextColour{255, 255, 255};
constexpr engine::Color3B kDimColour{180, 170, 150};
constexpr engine::Color3B kClearedColour{73, 200, 6};
constexpr engine::Color3B kFailedColour{200, 70, 40};
constexpr engine::Color3B kMissedColour{210, 190, 150};
constexpr engine::Color3B kTitleColour{240, 200, 110};
constexpr engine::Color3B kTitleRim{40, 24, 10};

constexpr engine::Point kLeft{0.f, 0.5f};
constexpr engine::Point kCentre{0.5f, 0.5f};
constexpr engine::Point kRight{1.f, 0.5f};

}  // namespace

// The page number goes by two names; the build stops when they differ, before one of them can open
// another page.
static_assert(kPageDaily == kDailyMenuPage);

LayerDaily* LayerDaily::node() {
    auto* page = new LayerDaily();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}

// Texts that depend on the day stay empty and share_ gets no position here: onEnter() supplies
// both, so the page is not ready to show before it has been entered.
bool LayerDaily::init() {
    setTag(kTag);
    makeSlidingStrips({0, 0}, {0, 0}, {0, 0});
    makeDimBackground(255);

    addFrame(topStrip_, "ui_up.png", 160, 467);
    // Lettered like the picture titles of the other pages: large, gold, with a dark rim on the leather.
    addLabel(topStrip_, KLocalizedString("Daily Stage"), "TimesNewRomanPS-BoldMT", 22, 160, 468, kCentre,
             kTitleColour)
        ->setOutline(kTitleRim, fvaluex2(1.5f));

    AppendUIBox(centerPanel_, fccpx2(160, 305), fccrectx2(0, 0, 280, 280));
    const char* font = "ArialMT";
    dateText_ = addLabel(centerPanel_, "", "Arial-BoldMT", 22, 160, 428, kCentre, kTextColour);
    levelText_ = addLabel(centerPanel_, "", font, 16, 160, 406, kCentre, {230, 200, 0});
    addFrame(centerPanel_, "line.png", 160, 392);
    addLabel(centerPanel_, KLocalizedString("Today"), font, 14, 35, 374, kLeft, kCaptionColour);
    todayText_ = addLabel(centerPanel_, "", font, 14, 35, 357, kLeft, kTextColour);
    practiceCaption_ = addLabel(centerPanel_, KLocalizedString("Practice, not counted:"), font, 12, 35, 340,
                                kLeft, kDimColour);
    practiceText_ = addLabel(centerPanel_, "", font, 12, 35, 325, kLeft, kDimColour);
    addLabel(centerPanel_, KLocalizedString("Best"), font, 14, 35, 304, kLeft, kCaptionColour);
    bestText_ = addLabel(centerPanel_, "", font, 14, 35, 287, kLeft, kTextColour);
    addLabel(centerPanel_, KLocalizedString("Streak"), font, 14, 35, 266, kLeft, kCaptionColour);
    streakText_ = addLabel(centerPanel_, "", font, 14, 285, 266, kRight, kTextColour);
    addLabel(centerPanel_, KLocalizedString("Last 30 days"), font, 14, 35, 245, kLeft, kCaptionColour);
    // Centres a row on 160, counting the gap after the last square: 160 - 123.75 + 1.25 = 37.5, so
    // the row runs from 37.5 to 282.5.
    const float left = 160.f - kMarkPitch * kMarksPerRow / 2.f + (kMarkPitch - kMarkSize) / 2.f;
    for (int k = 0; k < kDays; ++k) {
        engine::LayerColor* mark =
            engine::LayerColor::create({255, 255, 255, 255}, fvaluex2(kMarkSize), fvaluex2(kMarkSize));
        // Squares fill the upper row first: k = 17 is column 2 of the second row, at x 70.5 and y
        // 200.5.
        const float x = left + kMarkPitch * static_cast<float>(k % kMarksPerRow);
        const float y = 217.f - kMarkPitch * static_cast<float>(k / kMarksPerRow);
        mark->setPosition(fccpx2(x, y));
        centerPanel_->addChild(mark);
        marks_[k] = mark;
    }

    play_ = CreateMenuItem(KLocalizedString("Play"), [this](engine::MenuItem* b) { CallPlay(b); });
    practice_ = CreateMenuItem(KLocalizedString("Practice"), [this](engine::MenuItem* b) { CallPlay(b); });
    share_ = CreateMenuItem5(KLocalizedString("Share"), [this](engine::MenuItem* b) { CallShare(b); });
    watch_ = CreateMenuItem5(KLocalizedString("Watch"), [this](engine::MenuItem* b) { CallWatch(b); });
    play_->setPosition(fccpx2(160, 138));
    // The same spot as Play, so onEnter() must show just one of the two.
    practice_->setPosition(fccpx2(160, 138));
    watch_->setPosition(fccpx2(225, 90));
    engine::Menu* buttons = engine::Menu::create(play_, practice_, share_, watch_);
    buttons->setPosition(0, 0);
    centerPanel_->addChild(buttons);
    copiedText_ = addLabel(centerPanel_, KLocalizedString("Copied to the clipboard."), font, 12, 160, 112,
                           kCentre, kTextColour);
    copiedText_->setVisible(false);

    addFrame(bottomStrip_, "menu_ui_down.png", 160, -30);
    engine::MenuItemSprite* back = CreateBackButton([this](engine::MenuItem* b) { CallBack(b); });
    back->setPosition(fccpx2(33, 23));
    back->setTag(401);
    bottomStrip_->addChild(engine::Menu::create(back));
    return true;
}

void LayerDaily::onEnter() {
    MenuLayerBase::onEnter();
    // The same page can be entered again after a run; without this the guard in startRun() would
    // keep its buttons dead.
    leaving_ = false;
    SoundManager::sharedSoundManager()->playMusic(Sound::MusicMenu, 0);
    // Settled first because the rest of the page follows from it. A page left open past midnight
    // still plays and shares the day it displays.
    today_ = dailyDayOfClock(gameClockSeconds());
    const int level = dailyLevel(today_);
    dateText_->setString(formatDailyDate(dailyDateOfDay(today_)));
    levelText_->setString(formatLocalized("Level %d", level) + "   " + stageName(level));

    // Read again at each entry so that a run finished since the last visit shows. The record
    // pointers below come from this object and are used while it lives.
    KDailyRecords records;
    records.load();
    const stDailyRecord* record = records.find(today_);
    todayText_->setString(record ? dailyResultText(*record) : KLocalizedString("Not played yet"));
    const std::optional<DailyAttempt> attempt = lastDailyAttempt();
    // The last attempt may be a counted run or one of another day; the practice lines show just
    // for a practice of the displayed day.
    const bool practised = attempt && attempt->practice && attempt->result.day == today_;
    practiceCaption_->setVisible(practised);
    practiceText_->setVisible(practised);
    if (practised) {
        practiceText_->setString(dailyResultText(attempt->result));
    }
    const stDailyRecord* best = records.best();
    bestText_->setString(best ? dailyBestText(*best) : "-");
    streakText_->setString(dailyStreakText(records.streak(today_)));
    for (int k = 0; k < kDays; ++k) {
        // k = 0 gives today - 29 and k = 29 gives today itself.
        const stDailyRecord* day = records.find(today_ - (kDays - 1) + k);
        marks_[k]->setColor(!day ? kMissedColour : day->cleared ? kClearedColour : kFailedColour);
        // A day without a record stays faint, apart from a failed one, which is drawn in full.
        marks_[k]->setOpacity(day ? 255 : 60);
    }

    play_->setVisible(!record);
    practice_->setVisible(record != nullptr);
    share_->setVisible(record != nullptr);
    engine::InputScript kept;
    // The recording is loaded just to learn whether it can be, and is dropped when this method
    // ends. Without a record the load is not tried.
    watch_->setVisible(record != nullptr && loadDailyRecording(today_, kept));
    // Share stands alone in the middle when there is no run to watch.
    share_->setPosition(fccpx2(watch_->isVisible() ? 95 : 160, 90));
    // The notice of an earlier share may still be waiting or fading; it must not run on into this
    // visit.
    copiedText_->stopAllActions();
    copiedText_->setVisible(false);
}

void LayerDaily::startRun(bool watch) {
    playClick();
    const auto& enter = GameOverlays::shared().enterGame;
    // A second tap during the cross-fade, or an unset enterGame, ends here after the click sound.
    if (leaving_ || !enter) {
        return;
    }
    leaving_ = true;
    // Chosen before the game is entered, because enter() is given the mode and the level but not
    // whether the run is to be watched.
    chooseDailyRun(today_, watch);
    enter(LaunchMode::Daily, dailyLevel(today_));
}

void LayerDaily::CallPlay(engine::MenuItem*) {
    startRun(false);
}

void LayerDaily::CallWatch(engine::MenuItem*) {
    startRun(true);
}

void LayerDaily::CallShare(engine::MenuItem*) {
    playClick();
    KDailyRecords records;
    records.load();
    const stDailyRecord* record = records.find(today_);
    if (!record) {
        return;
    }
    const std::string line = dailyShareLine(*record);
    // The activity offers the line to the player's apps on Android; the desktop copies it.
    J_shareText(line.c_str());
    // The notice appears only when the copy succeeded.
    if (engine::setClipboardText(line)) {
        copiedText_->stopAllActions();
        copiedText_->setVisible(true);
        // An earlier fade leaves the label at opacity 0, so it is made opaque again; a tap during
        // the 2.5 seconds of the notice starts it afresh.
        copiedText_->setOpacity(255);
        copiedText_->runAction(engine::Sequence::create(engine::DelayTime::create(kCopiedSeconds),
                                                        engine::FadeOut::create(0.5f)));
    }
}

void LayerDaily::CallBack(engine::MenuItem*) {
    playClick();
    showMenuPage(this, kPageMain);
}
