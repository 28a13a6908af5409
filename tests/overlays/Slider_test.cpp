/*
 * Drives a slider through simulated touches and through setValue, and checks its value, its knob
 * and what its delegate hears. The value runs from 0 to 1 and places the knob between minimumX and
 * maximumX. During a drag only the knob moves; the value changes and the delegate is told when the
 * finger lifts. Since setValue also tells the delegate, tests that set a starting value clear the
 * recorded calls before they act.
 */
#include "overlays/Slider.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "MenuPageFixture.h"
#include "engine/scene/MenuItem.h"
#include "overlays/SliderControlDelegate.h"

namespace {

// Keeps every call in order, so a test can tell a missing report from a repeated one.
struct Heard : SliderControlDelegate {
    struct Call {
        float value;
        int tag;
    };
    std::vector<Call> calls;
    void valueChanged(float value, int tag) override { calls.push_back({value, tag}); }
};

class SliderTest : public pagetest::MenuPageFixture {
protected:
    void SetUp() override {
        MenuPageFixture::SetUp();
        slider_ = Slider::sliderWithBackgroundFile("options_gauge.png", "options_gauge_button.png");
        ASSERT_NE(slider_, nullptr);
        slider_->setPosition(240, 360);
        slider_->setDelegate(&heard_);
        // The tag 7 given here is the one the delegate must receive with each value.
        opener_->addChild(slider_, 1, 7);
        step(1);
    }

    float width() const { return slider_->getContentSize().width; }
    // A point of the slider's own space, at the height of its knob.
    engine::Point at(float x) const { return onScreen(slider_, {x, slider_->getContentSize().height / 2}); }
    float knobX() const { return slider_->knob()->getPositionX(); }
    // A straight line between the two ends: value 0.25 lies a quarter of the way from minimumX to
    // maximumX.
    float knobXFor(float value) const {
        return slider_->minimumX() + (slider_->maximumX() - slider_->minimumX()) * value;
    }

    Slider* slider_ = nullptr;
    Heard heard_;
};

TEST_F(SliderTest, DragsGiveTheValueOfTheKnobWhereTheFingerLifts) {
    ASSERT_GT(slider_->maximumX(), slider_->minimumX());
    // Positions as fractions of the track's width; below 0 and above 1 lie past its ends.
    struct Case {
        const char* name;
        float down;
        std::vector<float> moves;
        float value;
    };
    // The knob stops short of the track's edges, so this is the track fraction at which the value
    // is 0, and 1 - knobEnd is where it reaches 1. Track fraction and value agree only in the
    // middle, which is why the inner cases end at 0.5.
    const float knobEnd = slider_->minimumX() / width();
    const Case cases[] = {
        {"knob dragged to the middle", knobEnd, {0.3f, 0.5f}, 0.5f},
        {"tap on the track jumps there", 0.5f, {}, 0.5f},
        {"right end of the travel", 0.5f, {1.f - knobEnd}, 1.f},
        {"dragged past the right end", 0.5f, {0.75f, 1.4f}, 1.f},
        {"dragged past the left end", 0.5f, {0.2f, -0.6f}, 0.f},
        {"down on the track's left edge", 0.01f, {}, 0.f},
        {"down on the track's right edge", 0.99f, {}, 1.f},
        {"out past the end and back", 0.5f, {1.5f, 0.5f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0.25 differs from every expected result, so a touch that did nothing would fail.
        slider_->setValue(0.25f);
        heard_.calls.clear();
        host_->touchDown(at(c.down * width()));
        EXPECT_TRUE(slider_->isDragging());
        EXPECT_TRUE(slider_->knob()->isSelected());
        for (float m : c.moves) {
            host_->touchMove(at(m * width()));
            // The knob stays within its travel even while the finger is past the track, as at 1.4
            // or -0.6.
            EXPECT_GE(knobX(), slider_->minimumX());
            EXPECT_LE(knobX(), slider_->maximumX());
        }
        // Nothing is applied while the finger is down.
        EXPECT_TRUE(heard_.calls.empty());
        EXPECT_FLOAT_EQ(slider_->getValue(), 0.25f);
        // The finger lifts at its last position, or where it went down if it never moved.
        host_->touchUp(at(c.moves.empty() ? c.down * width() : c.moves.back() * width()));
        EXPECT_NEAR(slider_->getValue(), c.value, 1e-4f);
        EXPECT_FALSE(slider_->knob()->isSelected());
        EXPECT_NEAR(knobX(), knobXFor(slider_->getValue()), 1e-3f);
        ASSERT_EQ(heard_.calls.size(), 1u);
        EXPECT_FLOAT_EQ(heard_.calls[0].value, slider_->getValue());
        EXPECT_EQ(heard_.calls[0].tag, 7);
    }
    // The ends are exact, not merely close.
    host_->touchDown(at(0.5f * width()));
    host_->touchMove(at(3.f * width()));
    host_->touchUp(at(3.f * width()));
    // Compared with EQ, so even a rounding error in the last digit fails.
    EXPECT_EQ(slider_->getValue(), 1.f);
}

TEST_F(SliderTest, SetValueKeepsToZeroToOneAndTellsTheDelegate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        // NaN fails every comparison, so a plain range check could let it through; it must become
        // 0.
        float in, out;
    } cases[] = {{-0.5f, 0.f}, {0.f, 0.f}, {0.4f, 0.4f}, {1.f, 1.f}, {1.7f, 1.f}, {nan, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        heard_.calls.clear();
        slider_->setValue(c.in);
        EXPECT_EQ(slider_->getValue(), c.out);
        EXPECT_FLOAT_EQ(knobX(), knobXFor(c.out));
        // A report is due even when the value stays the same: -0.5 and then 0 both give 0, and
        // each is heard once.
        ASSERT_EQ(heard_.calls.size(), 1u);
        EXPECT_EQ(heard_.calls[0].value, c.out);
    }
}

TEST_F(SliderTest, TouchesAwayFromTheTrackAndKnobAreNotTaken) {
    slider_->setValue(0.5f);
    heard_.calls.clear();
    const float h = slider_->getContentSize().height;
    const float knobH = slider_->knob()->getContentSize().height;
    // The knob stands at the middle, right below this tap. Taking the taller of track and knob and
    // adding 10 puts the tap above both.
    host_->tap(onScreen(slider_, {width() / 2, std::max(h, knobH) + 10}));
    host_->tap(onScreen(slider_, {-20, h / 2}));
    EXPECT_FALSE(slider_->isDragging());
    EXPECT_TRUE(heard_.calls.empty());
    EXPECT_FLOAT_EQ(slider_->getValue(), 0.5f);
}

// setValue ends the drag itself, so the finger's later move and lift find nothing to act on. The
// single recorded call is the one from setValue.
TEST_F(SliderTest, AValueSetDuringADragWinsAndTheLiftSetsNothing) {
    host_->touchDown(at(0.5f * width()));
    host_->touchMove(at(0.8f * width()));
    slider_->setValue(0.f);  // as a mute button does
    EXPECT_FALSE(slider_->isDragging());
    EXPECT_FALSE(slider_->knob()->isSelected());
    host_->touchMove(at(0.9f * width()));
    host_->touchUp(at(0.9f * width()));
    EXPECT_EQ(slider_->getValue(), 0.f);
    EXPECT_FLOAT_EQ(knobX(), slider_->minimumX());
    ASSERT_EQ(heard_.calls.size(), 1u);
    EXPECT_EQ(heard_.calls[0].value, 0.f);
}

TEST_F(SliderTest, OneFingerDrivesItAndACancelOrLeavingTheStageKeepsTheValue) {
    slider_->setValue(0.25f);
    heard_.calls.clear();
    // The last argument is the finger's number. Finger 1 goes down and up at 0.9 while finger 0
    // holds the slider, and must leave no trace.
    host_->touchDown(at(0.5f * width()), 0);
    host_->touchDown(at(0.9f * width()), 1);  // a second finger is not taken
    host_->touchUp(at(0.9f * width()), 1);
    EXPECT_TRUE(heard_.calls.empty());
    host_->touchUp(at(0.5f * width()), 0);
    EXPECT_NEAR(slider_->getValue(), 0.5f, 1e-4f);

    // Going to the background cancels the finger: the knob returns to the value it shows.
    host_->touchDown(at(0.9f * width()));
    host_->enterBackground();
    host_->enterForeground();
    EXPECT_FALSE(slider_->isDragging());
    EXPECT_NEAR(knobX(), knobXFor(0.5f), 1e-3f);

    // Taken off the stage mid-drag and put back, it takes a new finger.
    host_->touchDown(at(0.9f * width()));
    // The extra reference keeps the slider alive while it has no parent; it is given back once the
    // slider is on the stage again.
    slider_->retain();
    opener_->removeChild(slider_, false);
    opener_->addChild(slider_);
    slider_->release();
    EXPECT_FALSE(slider_->isDragging());
    host_->tap(at(0.5f * width()), 2);
    // One call from the first lift and one from this tap: neither the cancelled drag nor the
    // removal reported a value.
    EXPECT_EQ(heard_.calls.size(), 2u);
}

// Creation gives null when either picture is missing, so callers must check the result, as SetUp
// does.
TEST_F(SliderTest, AMissingFrameMakesNoSlider) {
    EXPECT_EQ(Slider::sliderWithBackgroundFile("no_such_track.png", "options_gauge_button.png"), nullptr);
    EXPECT_EQ(Slider::sliderWithBackgroundFile("options_gauge.png", "no_such_knob.png"), nullptr);
    EXPECT_EQ(Slider::sliderWithBackgroundSprite(nullptr, nullptr), nullptr);
}

}  // namespace
