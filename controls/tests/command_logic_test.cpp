// The Command button's look state machine: sequences of notifications, the states they leave,
// the faces they draw, which way up each gradient is, and the clicks they raise; the Enabled
// getter and setter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_logic.h"
#include "command_properties.h"

namespace {

// One value per notification the look state machine accepts, and apply turns each into exactly one
// call. A case's step list therefore reads as the order of events a button would receive. TickOver
// and TickOff are the pointer poll finding the pointer over the button or away from it.
// QueryEnabled is a read of the Enabled property. Disable and Enable are writes of it.
enum Step {
    Init, Move, LeftDown, LeftUp, RightDown, RightUp, MiddleUp,
    Focus, Blur, TickOver, TickOff, QueryEnabled, Disable, Enable, SpaceDown, SpaceUp, Enter,
};

// Gives each of the six pictures the name used in the expected trace strings, so a row's drawn
// text can be compared as one string.
const char* pictureName(Picture p) {
    switch (p) {
    case Picture::Normal: return "Normal";
    case Picture::HighLight: return "HighLight";
    case Picture::HighLightSelect: return "HighLightSelect";
    case Picture::Pressed: return "Pressed";
    case Picture::Disable: return "Disable";
    case Picture::Selected: return "Selected";
    }
    // Reached only for a value that matches no case above; it shows up as "?" in a failing trace.
    return "?";
}

// The faces drawn, in order, a "~" after each one drawn with the gradient reversed.
struct Trace {
    // Picture names separated by single spaces, with none leading or trailing. For example,
    // hovering and then leaving gives "HighLight~ Normal".
    std::string drawn;
    // The sum of clickRaised over every step, so two Enter steps that each click count 2.
    int clicks = 0;
};

// Sends one step to the matching state-machine call on s and returns that call's outcome. The
// three mouse buttons map to MouseButton values. TickOver and TickOff pass whether the pointer is
// over the button.
LookOutcome apply(CommandState& s, Step step) {
    switch (step) {
    case Init: return initializeLookState(s);
    case Move: return mouseMoved(s);
    case LeftDown: return buttonDown(s, MouseButton::Left);
    case LeftUp: return buttonUp(s, MouseButton::Left);
    case RightDown: return buttonDown(s, MouseButton::Right);
    case RightUp: return buttonUp(s, MouseButton::Right);
    case MiddleUp: return buttonUp(s, MouseButton::Middle);
    case Focus: return focusGained(s);
    case Blur: return focusLost(s);
    case TickOver: return timerTick(s, true);
    case TickOff: return timerTick(s, false);
    case QueryEnabled: return readEnabled(s);
    case Disable: return writeEnabled(s, false);
    case Enable: return writeEnabled(s, true);
    case SpaceDown: return spaceDown(s);
    case SpaceUp: return spaceUp(s);
    case Enter: return enterPressed(s);
    }
    // An empty outcome, reached only for a value outside the enum; it draws nothing and raises no
    // click.
    return {};
}

// Applies the steps in order to the same state, so each step sees the state the earlier ones left.
// Faces from every outcome are joined into one string and clicks are summed. The final ButtonState
// and MouseIsDown stay in s for the caller to check.
Trace run(CommandState& s, const std::vector<Step>& steps) {
    Trace trace;
    for (Step step : steps) {
        LookOutcome out = apply(s, step);
        for (const FaceDraw& d : out.drawn) {
            // The separator goes only between entries, which keeps the first name unprefixed.
            if (!trace.drawn.empty()) trace.drawn += ' ';
            trace.drawn += pictureName(d.picture);
            // The mark follows the name of each face drawn with a reversed gradient, so
            // orientation is checked together with the picture.
            if (d.reversedGradient) trace.drawn += '~';
        }
        // clickRaised adds 0 or 1 per step.
        trace.clicks += out.clickRaised;
    }
    return trace;
}

// A button as the settings dialog loads it: enabled, FirstRun 1, not yet initialised.
CommandState loadedButton() {
    CommandState s;
    s.Enabled = true;
    // With FirstRun 1, the EnabledGetter cases show that a reading does not take the FirstRun-0
    // path. That path switches a button on or resets its normal look first, so it cannot enter
    // these sequences.
    s.FirstRun = 1;
    return s;
}

// One table row: its steps run on a fresh loadedButton, then the ButtonState and MouseIsDown left
// behind, the joined trace and the click count are compared.
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    uint8_t buttonStateAfter;
    bool mouseIsDownAfter;
    const char* drawn;
    int clicks;
};

// gtest calls this to print a parameter in failure output, so a failing row is shown by its name.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class Sequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, LeavesStateFacesAndClicks) {
    const SequenceCase& c = GetParam();
    CommandState s = loadedButton();
    Trace trace = run(s, c.steps);
    // Both sides are cast to int so that uint8_t values print as numbers, not as characters, when
    // they differ.
    EXPECT_EQ(int(s.ButtonState), int(c.buttonStateAfter));
    EXPECT_EQ(s.MouseIsDown, c.mouseIsDownAfter);
    EXPECT_EQ(trace.drawn, c.drawn);
    EXPECT_EQ(trace.clicks, c.clicks);
}

// Worked example, HoverAndLeave: the first Move draws HighLight reversed. The second Move and
// TickOver draw nothing. The first TickOff draws Normal upright and the second draws nothing,
// giving "HighLight~ Normal" and kIdle. The last argument names each test after its case, so every
// name must be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sequence,
    testing::Values(
        SequenceCase{"HoverAndLeave", {Init, Move, Move, TickOver, TickOff, TickOff}, kIdle, false,
                     "HighLight~ Normal", 0},
        // The press gives the focus too; either order ends in FocusedHover with Pressed.
        SequenceCase{"ClickPressFirst", {Init, Move, LeftDown, Focus, LeftUp}, kFocusedHover, false,
                     "HighLight~ Pressed~ Pressed~ HighLightSelect~", 1},
        SequenceCase{"ClickFocusFirst", {Init, Move, Focus, LeftDown, LeftUp}, kFocusedHover, false,
                     "HighLight~ Pressed~ Pressed~ HighLightSelect~", 1},
        SequenceCase{"SecondClickOnFocusedButton",
                     {Init, Move, LeftDown, Focus, LeftUp, LeftDown, LeftUp}, kFocusedHover, false,
                     "HighLight~ Pressed~ Pressed~ HighLightSelect~ Pressed~ HighLightSelect~", 2},
        SequenceCase{"ClickWithoutTakingFocus", {Init, Move, LeftDown, LeftUp}, kHover, false,
                     "HighLight~ Pressed~ Normal~", 1},
        SequenceCase{"DragOffAndRelease", {Init, Move, LeftDown, Focus, TickOff, LeftUp}, kFocused, false,
                     "HighLight~ Pressed~ Pressed~ Selected", 0},
        SequenceCase{"DragOffComeBackAndRelease",
                     {Init, Move, LeftDown, Focus, TickOff, Move, TickOver, LeftUp}, kFocused, false,
                     "HighLight~ Pressed~ Pressed~ Selected", 0},
        SequenceCase{"ReleaseBeforeTheTickSawTheLeave", {Init, Move, LeftDown, Focus, LeftUp, TickOff},
                     kFocused, false, "HighLight~ Pressed~ Pressed~ HighLightSelect~ Selected", 1},
        SequenceCase{"HeldWhileDraggedOffStaysDown", {Init, Move, LeftDown, Focus, TickOff, Move},
                     kFocused, true, "HighLight~ Pressed~ Pressed~ Selected", 0},
        SequenceCase{"RightButtonOverHoveredButton", {Init, Move, RightDown, RightUp}, kHover, false,
                     "HighLight~", 1},
        SequenceCase{"MiddleReleaseOverHoveredButton", {Init, Move, MiddleUp}, kHover, false,
                     "HighLight~", 1},
        SequenceCase{"RightReleaseOnFocusedButton", {Init, Focus, RightDown, RightUp}, kFocused, false,
                     "Selected", 0},
        SequenceCase{"TabOnAndAway", {Init, Focus, Blur, Blur}, kIdle, false, "Selected Normal", 0},
        SequenceCase{"KeyboardFocusUnderThePointer", {Init, Move, Focus}, kFocusedHover, false,
                     "HighLight~ Pressed~", 0},
        SequenceCase{"MoveOverFocusedThenLeave", {Init, Focus, Move, Move, TickOff}, kFocused, false,
                     "Selected HighLightSelect Selected", 0},
        SequenceCase{"MoveOverFocusedWhileHeld", {Init, Focus, LeftDown, Move}, kFocused, true,
                     "Selected Pressed", 0},
        SequenceCase{"FocusLostWhileHovered", {Init, Move, Focus, Blur, Move}, kHover, false,
                     "HighLight~ Pressed~ Normal HighLight~", 0},
        // Before Initialize a move does nothing, focus does; nothing is tracked.
        SequenceCase{"BeforeInitialize", {Move, TickOff, Focus, Blur, Move}, kHover, false,
                     "Selected Normal HighLight~", 0},
        // ButtonState survives the enabled looks; only the next change repaints.
        SequenceCase{"DisabledWhileHovered", {Init, Move, Disable, Move, LeftDown, LeftUp, Focus, TickOff},
                     kHover, false, "HighLight~ Disable~", 0},
        SequenceCase{"EnabledAgainKeepsHover", {Init, Move, Disable, Enable, TickOff}, kIdle, false,
                     "HighLight~ Disable~ Normal~ Normal", 0},
        SequenceCase{"ReadingEnabledRepaintsNormal", {Init, Focus, Move, QueryEnabled, TickOff}, kFocused,
                     false, "Selected HighLightSelect Normal Selected", 0},
        // The keyboard: Space pressed while held (its repeats change nothing), Click on release.
        SequenceCase{"SpaceOnFocusedButton", {Init, Focus, SpaceDown, SpaceDown, SpaceUp}, kFocused, false,
                     "Selected Pressed Selected", 1},
        SequenceCase{"SpaceUnderThePointer", {Init, Move, Focus, SpaceDown, SpaceUp}, kFocusedHover, false,
                     "HighLight~ Pressed~ Pressed~ HighLightSelect~", 1},
        SequenceCase{"SpaceReleasedAfterTheFocusLeft", {Init, Focus, SpaceDown, Blur, Focus, SpaceUp}, kFocused,
                     false, "Selected Pressed Normal Selected", 0},
        SequenceCase{"SpaceUpWithoutItsPress", {Init, Focus, SpaceUp}, kFocused, false, "Selected", 0},
        SequenceCase{"SpaceWhileTheMouseHolds", {Init, Move, LeftDown, Focus, SpaceDown, SpaceUp}, kFocusedHover,
                     true, "HighLight~ Pressed~ Pressed~", 0},
        SequenceCase{"EnterClicksAtOnce", {Init, Focus, Enter, Enter}, kFocused, false, "Selected", 2},
        SequenceCase{"EnterWhileSpaceIsHeld", {Init, Focus, SpaceDown, Enter, SpaceUp}, kFocused, false,
                     "Selected Pressed Selected", 1},
        SequenceCase{"DisabledWhileSpaceIsHeld", {Init, Focus, SpaceDown, Disable, SpaceUp, Enable, SpaceUp},
                     kFocused, false, "Selected Pressed Disable Normal", 0}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// Idle and Focused turn the gradient upright and Hover turns it reversed, whatever it was before.
// FocusedHover keeps the orientation passed in, as its two rows show. kUninitialized with true
// stays true.
TEST(Gradient, OrientationFollowsTheState) {
    struct Case {
        uint8_t state;
        bool before, after;
    } cases[] = {{kIdle, true, false},        {kHover, false, true},        {kFocused, true, false},
                 {kFocusedHover, true, true}, {kFocusedHover, false, false}, {kUninitialized, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(gradientReversedAfter(c.state, c.before), c.after) << int(c.state) << " " << c.before;
}

// On a disabled button, Init, the mouse, focus, the poll and the keys all leave kIdle. They also
// leave MouseIsDown clear, draw nothing and raise no click.
TEST(Disabled, EveryNotificationIsIgnored) {
    CommandState s = loadedButton();
    // Set directly rather than through writeEnabled, so no Disable face is drawn and the expected
    // trace can be empty.
    s.Enabled = false;
    Trace trace = run(s, {Init, Move, LeftDown, Focus, TickOff, LeftUp, RightDown, RightUp, MiddleUp, Blur,
                          Focus, SpaceDown, SpaceUp, Enter});
    EXPECT_EQ(int(s.ButtonState), int(kIdle));
    EXPECT_FALSE(s.MouseIsDown);
    EXPECT_EQ(trace.drawn, "");
    EXPECT_EQ(trace.clicks, 0);
}

// The Enabled getter from the three starting points that matter.
struct GetterCase {
    const char* name;
    bool enabledBefore;
    uint8_t firstRunBefore;
    bool value;           // read
    const char* drawn;
    // The caption look the reading asks for: greyed only when the value read is false.
    CaptionLook caption;
    // Whether the outcome asks for the caption colour to be reset; the second row expects this and
    // the other three do not.
    bool colourReset;
};

// Only a reading with FirstRun 0 switches the button on. An enabled button with FirstRun 0 resets
// its normal look first, hence its two Normal faces. Every reading leaves FirstRun at 1.
TEST(EnabledGetter, FirstReadingSwitchesOnAndEveryReadingRepaints) {
    const GetterCase cases[] = {
        // A button created without stored properties: off, FirstRun 0.
        {"Unloaded", false, 0, true, "Normal", CaptionLook::Enabled, false},
        // Stored FirstRun 0 on an enabled button: the normal look is reset first.
        {"StoredFirstRunZero", true, 0, true, "Normal Normal", CaptionLook::Enabled, true},
        {"Disabled", false, 1, false, "Disable", CaptionLook::Disabled, false},
        {"Enabled", true, 1, true, "Normal", CaptionLook::Enabled, false},
    };
    for (const GetterCase& c : cases) {
        CommandState s;
        s.Enabled = c.enabledBefore;
        s.FirstRun = c.firstRunBefore;
        LookOutcome out = readEnabled(s);
        std::string drawn;
        // Names are joined without the "~" mark, so gradient direction is not checked here.
        for (const FaceDraw& d : out.drawn) drawn += std::string(drawn.empty() ? "" : " ") + pictureName(d.picture);
        EXPECT_EQ(s.Enabled, c.value) << c.name;
        EXPECT_EQ(s.FirstRun, 1) << c.name;
        EXPECT_EQ(drawn, c.drawn) << c.name;
        EXPECT_EQ(out.caption, c.caption) << c.name;
        EXPECT_EQ(out.captionColourReset, c.colourReset) << c.name;
        // Reading the property never clicks, whichever starting point it came from.
        EXPECT_FALSE(out.clickRaised) << c.name;
    }
}

TEST(EnabledSetter, SwitchesTheFaceAndTheCaption) {
    CommandState s = loadedButton();
    // The outcome is dropped; only the state initializeLookState leaves matters to the writes
    // below.
    initializeLookState(s);
    LookOutcome off = writeEnabled(s, false);
    ASSERT_EQ(off.drawn.size(), 1u);
    EXPECT_EQ(off.drawn[0].picture, Picture::Disable);
    EXPECT_EQ(off.caption, CaptionLook::Disabled);
    LookOutcome on = writeEnabled(s, true);
    ASSERT_EQ(on.drawn.size(), 1u);
    EXPECT_EQ(on.drawn[0].picture, Picture::Normal);
    EXPECT_EQ(on.caption, CaptionLook::Enabled);
    // Both writes together bring the button back to kIdle.
    EXPECT_EQ(int(s.ButtonState), int(kIdle));
}

// A default CommandState is disabled with FirstRun 0, so the reset draws nothing, leaves the
// caption Unchanged and resets no colour.
TEST(ResetNormalLook, NothingWhileDisabledAndBlackensOnlyBeforeFirstRun) {
    CommandState s;  // disabled, FirstRun 0
    LookOutcome out = ResetNormalLook(s);
    EXPECT_TRUE(out.drawn.empty());
    EXPECT_EQ(out.caption, CaptionLook::Unchanged);
    EXPECT_FALSE(out.captionColourReset);

    // Enabled with FirstRun still 0: the reset now asks for the caption colour to be reset.
    s.Enabled = true;
    EXPECT_TRUE(ResetNormalLook(s).captionColourReset);
    // With FirstRun 1 the colour is left alone, but the Normal face and enabled caption are still
    // drawn.
    s.FirstRun = 1;
    out = ResetNormalLook(s);
    EXPECT_FALSE(out.captionColourReset);
    EXPECT_EQ(out.caption, CaptionLook::Enabled);
    ASSERT_EQ(out.drawn.size(), 1u);
    EXPECT_EQ(out.drawn[0].picture, Picture::Normal);
}

}  // namespace
