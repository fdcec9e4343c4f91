// The Command button's look state machine (see command_logic.h).
#include "command_logic.h"

bool gradientReversedAfter(uint8_t lookState, bool reversedBefore) {
    // Only Idle, Hover and Focused decide the orientation. FocusedHover and any other value return
    // reversedBefore, so a face drawn in FocusedHover right after Hover stays reversed.
    switch (lookState) {
    case kIdle: return false;
    case kHover: return true;
    case kFocused: return false;
    default: return reversedBefore;
    }
}

void appendFaceDraw(CommandState& state, Picture picture, LookOutcome& outcome) {
    // GradientReversed is updated before recording, so each FaceDraw carries the orientation it
    // was drawn with, and the next draw starts from it.
    state.GradientReversed = gradientReversedAfter(state.ButtonState, state.GradientReversed);
    outcome.drawn.push_back({picture, state.GradientReversed});
}

void appendEnabledLook(CommandState& state, LookOutcome& outcome) {
    appendFaceDraw(state, state.Enabled ? Picture::Normal : Picture::Disable, outcome);
    outcome.caption = state.Enabled ? CaptionLook::Enabled : CaptionLook::Disabled;
}

void appendNormalLookReset(CommandState& state, LookOutcome& outcome) {
    // A disabled button gets no caption, colour or face change at all.
    if (!state.Enabled) return;
    outcome.caption = CaptionLook::Enabled;
    if (state.FirstRun == 0) outcome.captionColourReset = true;
    appendFaceDraw(state, Picture::Normal, outcome);
}

LookOutcome initializeLookState(CommandState& state) {
    state.ButtonState = kIdle;
    return {};
}

LookOutcome mouseMoved(CommandState& state) {
    LookOutcome out;
    if (!state.Enabled) return out;
    // Repeated moves in Hover or FocusedHover draw nothing. From Focused, a move counts only while
    // the left button is up.
    if (state.ButtonState == kIdle) {
        state.ButtonState = kHover;
        appendFaceDraw(state, Picture::HighLight, out);
    } else if (state.ButtonState == kFocused && !state.MouseIsDown) {
        state.ButtonState = kFocusedHover;
        appendFaceDraw(state, Picture::HighLightSelect, out);
    }
    return out;
}

LookOutcome buttonDown(CommandState& state, MouseButton button) {
    LookOutcome out;
    // Only the left button presses the face. ButtonState is left as it is, so Pressed takes the
    // orientation of the current state.
    if (!state.Enabled || button != MouseButton::Left) return out;
    state.MouseIsDown = true;
    appendFaceDraw(state, Picture::Pressed, out);
    return out;
}

LookOutcome buttonUp(CommandState& state, MouseButton button) {
    LookOutcome out;
    if (!state.Enabled) return out;
    // MouseIsDown is cleared only by the left button, but Click below is decided for every button,
    // so a right release in Hover clicks too.
    if (button == MouseButton::Left) {
        state.MouseIsDown = false;
        if (state.ButtonState == kHover) appendFaceDraw(state, Picture::Normal, out);
        if (state.ButtonState == kFocusedHover) appendFaceDraw(state, Picture::HighLightSelect, out);
    }
    // The state stands for where the pointer is: Focused means it left while the button was held.
    out.clickRaised = state.ButtonState != kFocused;
    return out;
}

LookOutcome focusGained(CommandState& state) {
    LookOutcome out;
    if (!state.Enabled) return out;
    // From Hover, gaining focus draws Pressed. From Idle, Focused, FocusedHover or 0 it moves to
    // Focused and draws Selected.
    if (state.ButtonState == kHover) {
        state.ButtonState = kFocusedHover;
        appendFaceDraw(state, Picture::Pressed, out);
    } else {
        state.ButtonState = kFocused;
        appendFaceDraw(state, Picture::Selected, out);
    }
    return out;
}

LookOutcome focusLost(CommandState& state) {
    LookOutcome out;
    // This is cleared before the Enabled check, so even a disabled button forgets a held Space.
    state.SpaceIsDown = false;  // a Space released elsewhere clicks nothing here
    if (!state.Enabled || state.ButtonState == kIdle) return out;
    state.ButtonState = kIdle;
    appendFaceDraw(state, Picture::Normal, out);
    return out;
}

LookOutcome spaceDown(CommandState& state) {
    LookOutcome out;
    // The SpaceIsDown test keeps key repeat from drawing Pressed again.
    if (!state.Enabled || state.MouseIsDown || state.SpaceIsDown) return out;
    state.SpaceIsDown = true;
    appendFaceDraw(state, Picture::Pressed, out);
    return out;
}

LookOutcome spaceUp(CommandState& state) {
    LookOutcome out;
    // The flag is read before clearing, so it is reset even while the button is disabled.
    const bool held = state.SpaceIsDown;
    state.SpaceIsDown = false;
    if (!state.Enabled || !held) return out;
    appendFaceDraw(state, state.ButtonState == kFocusedHover ? Picture::HighLightSelect : Picture::Selected, out);
    out.clickRaised = true;
    return out;
}

LookOutcome enterPressed(CommandState& state) {
    LookOutcome out;
    if (!state.Enabled || state.MouseIsDown || state.SpaceIsDown) return out;
    // Enter draws nothing and only raises Click.
    out.clickRaised = true;
    return out;
}

LookOutcome timerTick(CommandState& state, bool pointerOverControl) {
    // While the pointer stays over the button, the tick changes nothing.
    if (pointerOverControl) return {};
    return PointerLeft(state);
}

LookOutcome PointerLeft(CommandState& state) {
    LookOutcome out;
    if (!state.Enabled) return out;
    if (state.ButtonState == kHover) {
        state.ButtonState = kIdle;
        appendFaceDraw(state, Picture::Normal, out);
    } else if (state.ButtonState == kFocusedHover) {
        state.ButtonState = kFocused;
        appendFaceDraw(state, Picture::Selected, out);
    }
    return out;
}

LookOutcome ApplyEnabledLook(CommandState& state) {
    LookOutcome out;
    appendEnabledLook(state, out);
    return out;
}

LookOutcome ResetNormalLook(CommandState& state) {
    LookOutcome out;
    appendNormalLookReset(state, out);
    return out;
}
