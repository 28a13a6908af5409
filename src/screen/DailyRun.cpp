#include "screen/DailyRun.h"

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/host/InputScript.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextLabel.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/ActionEnds.h"
#include "screen/GameClock.h"
#include "screen/GameOverlays.h"
#include "screen/PuzzleLayer.h"
#include "state/DailyRule.h"
#include "state/Helpers.h"
#include "state/KDailyStage.h"
#include "state/KDataBase.h"

namespace {

// A recording beyond this is no recording of one stage.
constexpr size_t kMaxRecordingBytes = 4u << 20;
constexpr int kTagBanner = 12000;
constexpr float kBannerSeconds = 3.f;

struct Run {
    int32_t day = 0;
    bool watch = false;
    bool entered = false;
    bool leaving = false;  // a watching run is on its way back to the daily page
    std::optional<uint32_t> clockBefore;
    // Seconds of frames since the stage's entry: the time of the input recorded or played back.
    double time = 0.0;
    engine::InputScript script;  // recorded, or to play back
    size_t next = 0;             // the next event to play back
};

Run g_run;
std::optional<DailyAttempt> g_lastAttempt;

std::string recordingPath() {
    return engine::FileUtils::shared().writablePathFor(kDailyRecordingFile);
}

// Each frame of the run: the recording's input due by its start, then the frame's time.
void beforeTick(float dt) {
    if (g_run.watch) {
        while (g_run.next < g_run.script.events.size() &&
               g_run.script.events[g_run.next].time <= g_run.time + engine::kFrameTimeSlack) {
            engine::dispatchInputUntapped(g_run.script.events[g_run.next++]);
        }
    }
    g_run.time += dt;
}

bool tapInput(const engine::InputEvent& event) {
    if (g_run.watch) {
        // The player's own input would change what is watched: it ends the watching instead.
        if (!g_run.leaving && (event.kind == engine::InputEvent::Kind::Down || event.isKey())) {
            g_run.leaving = true;
            returnToDailyPage();
        }
        return false;
    }
    engine::InputEvent timed = event;
    timed.time = g_run.time;
    g_run.script.events.push_back(timed);
    return true;
}

// A line over the board for the first seconds of the run: what kind of run it is, when it is not
// the one that counts.
void showBanner(const char* key) {
    PuzzleLayer* screen = PuzzleLayer::sharedPuzzleLayer();
    if (!screen) {
        return;
    }
    screen->removeChildByTag(kTagBanner);
    engine::TextLabel* banner =
        engine::TextLabel::create(KLocalizedString(key), "Arial-BoldMT", fvaluex2(13));
    banner->setPosition(fccpx2(160, 300));
    banner->setColor({255, 255, 255});
    banner->setOutline({20, 14, 8}, fvaluex2(1.5f));
    screen->addChild(banner, 12, kTagBanner);
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerSeconds),
                                               engine::FadeOut::create(0.5f),
                                               engine::CallFuncN::create(removeNode)));
}

}  // namespace

void returnToDailyPage() {
    if (const auto& leave = GameOverlays::shared().leaveToMenu) {
        leave(kDailyMenuPage);
    }
}

void chooseDailyRun(int32_t day, bool watch) {
    g_run.day = day;
    g_run.watch = watch;
}

bool dailyRunWatching() {
    return g_run.watch;
}

void enterDailyRun() {
    if (!g_run.entered) {
        g_run.entered = true;
        g_run.clockBefore = fixedGameClock();
    }
    KDailyStage::begin();
    const uint32_t seed = dailySeed(g_run.day);
    setGameClock(seed);
    g_run.time = 0.0;
    g_run.next = 0;
    g_run.leaving = false;
    g_run.script = {};
    if (g_run.watch) {
        loadDailyRecording(g_run.day, g_run.script);  // leaves the script empty when none is kept
    }
    if (g_run.watch) {
        showBanner("Watching today's run. Touch to stop.");
    } else {
        // Only a day already played makes this attempt a practice.
        KDailyRecords records;
        records.load();
        if (records.find(g_run.day)) {
            showBanner("Practice: this attempt does not count.");
        }
    }
    g_run.script.clock = seed;
    g_run.script.step = engine::Director::shared().getAnimationInterval();
    engine::Director::shared().setBeforeTick(beforeTick);
    engine::setInputTap(tapInput);
}

void leaveDailyRun() {
    if (!g_run.entered) {
        return;
    }
    g_run.entered = false;
    if (PuzzleLayer* screen = PuzzleLayer::sharedPuzzleLayer()) {
        screen->removeChildByTag(kTagBanner);
    }
    engine::Director::shared().setBeforeTick(nullptr);
    engine::setInputTap(nullptr);
    KDailyStage::end();
    setGameClock(g_run.clockBefore);
}

void finishDailyRun(const KPuzzleBody_SinglePlay& body, bool cleared) {
    if (g_run.watch) {
        return;
    }
    stDailyRecord result;
    result.day = g_run.day;
    result.level = body.level;
    result.cleared = cleared ? 1 : 0;
    result.moves = body.moves;
    result.mana = static_cast<int32_t>(body.mana) * 100;
    KDailyRecords records;
    records.load();
    const bool first = records.addFirst(result);
    g_lastAttempt = DailyAttempt{result, !first};
    if (first && records.save()) {
        engine::FileUtils::shared().writeFileAtomic(recordingPath(),
                                                    engine::InputScript::serialize(g_run.script), true);
    }
}

std::optional<DailyAttempt> lastDailyAttempt() {
    return g_lastAttempt;
}

bool loadDailyRecording(int32_t day, engine::InputScript& out) {
    std::string text;
    std::string error;
    engine::InputScript script;
    if (!engine::FileUtils::shared().readFile(recordingPath(), text, kMaxRecordingBytes) ||
        !engine::InputScript::parse(text, script, error) || script.clock != dailySeed(day)) {
        return false;
    }
    out = std::move(script);
    return true;
}
