// The Command button's look state machine: what each notification does to the button's state,
// which pictures it draws and which way up their gradient, when Click is raised, and the enabled
// and normal looks. Portable; command_win32.cpp feeds it the window's notifications and carries
// out the outcome.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// The six state pictures the face frame is cut from.
enum class Picture { Normal, HighLight, HighLightSelect, Pressed, Disable, Selected };
constexpr int kPictureCount = int(Picture::Selected) + 1;

// ButtonState values.
constexpr uint8_t kUninitialized = 0;  // only before Initialize
constexpr uint8_t kIdle = 1;           // no focus, pointer elsewhere
constexpr uint8_t kHover = 2;          // pointer over the button, no focus
constexpr uint8_t kFocused = 3;        // focus, pointer elsewhere
constexpr uint8_t kFocusedHover = 4;   // both

struct CommandState {
    uint8_t ButtonState = kUninitialized;
    bool MouseIsDown = false;       // the left button went down here and is not yet released
    bool GradientReversed = false;  // set by each face drawn
    bool Enabled = false;           // reacts to mouse and focus only while set
    uint8_t FirstRun = 0;           // 0: not yet initialised (the Enabled getter switches it on)
    bool SpaceIsDown = false;       // Space went down on the focused button and is not yet released
};

enum class MouseButton { Left, Right, Middle };

// One DrawFace call: the picture and the gradient orientation it was drawn with.
struct FaceDraw {
    Picture picture;
    bool reversedGradient;
    bool operator==(const FaceDraw& o) const {
        return picture == o.picture && reversedGradient == o.reversedGradient;
    }
};

enum class CaptionLook { Unchanged, Enabled, Disabled };

// A property write's word to the host that the property changed, and when it is given.
struct PropertyChange {
    const char* property;  // its name: "Visible", "FontColour", "Enabled", "Caption" or "Font"
    bool beforeLook;       // before the look of the same outcome is shown, else after it
};

// What one notification or property call did besides changing the state.
struct LookOutcome {
    std::vector<FaceDraw> drawn;                       // in order; each repaints the whole face
    bool clickRaised = false;                          // raised after every drawing
    CaptionLook caption = CaptionLook::Unchanged;      // the caption's enabled flag, when it was set
    bool captionColourReset = false;                   // caption colour set to black (0)
    std::optional<PropertyChange> changed;             // told to the host; property writes only
};

// Initialize's part in the state: ButtonState := Idle. Draws nothing; the button then starts
// TmrMouse (100 ms).
LookOutcome initializeLookState(CommandState& state);

// Notifications of the button's window. All of them do nothing while Enabled is false.
LookOutcome mouseMoved(CommandState& state);
LookOutcome buttonDown(CommandState& state, MouseButton button);
// The left button's state handling, then the Click rule for any button: Click unless Focused.
LookOutcome buttonUp(CommandState& state, MouseButton button);
LookOutcome focusGained(CommandState& state);
LookOutcome focusLost(CommandState& state);
// The keyboard on the focused button, as a push button of the system takes it: Space shows the
// Pressed look while it is held and clicks when it is released on the button; Enter clicks at
// once. Nothing while Enabled is false or while the left mouse button is held on the button; a
// repeat of a held Space changes nothing. The release shows the focused look again (Selected, or
// HighLightSelect under the pointer) before Click.
LookOutcome spaceDown(CommandState& state);
LookOutcome spaceUp(CommandState& state);
LookOutcome enterPressed(CommandState& state);
// A TmrMouse tick: PointerLeft when the window under the pointer is not the button's.
LookOutcome timerTick(CommandState& state, bool pointerOverControl);

// Hover falls back to Idle (Normal), FocusedHover to Focused (Selected); else nothing.
LookOutcome PointerLeft(CommandState& state);

// Normal look with an enabled caption, or Disable with a disabled one. ButtonState stays.
LookOutcome ApplyEnabledLook(CommandState& state);
// Only while enabled: caption enabled, colour black when FirstRun is 0, Normal look.
LookOutcome ResetNormalLook(CommandState& state);

// DrawFace's first step: Idle and Focused draw the gradient upright, Hover reversed, and
// FocusedHover (and the 0 before Initialize) keep the orientation of the face before.
bool gradientReversedAfter(uint8_t lookState, bool reversedBefore);

// Steps shared with the property calls: each appends what it does to an outcome.
// One DrawFace: sets GradientReversed from ButtonState and records the picture.
void appendFaceDraw(CommandState& state, Picture picture, LookOutcome& outcome);
// ApplyEnabledLook's steps.
void appendEnabledLook(CommandState& state, LookOutcome& outcome);
// ResetNormalLook's steps.
void appendNormalLookReset(CommandState& state, LookOutcome& outcome);
