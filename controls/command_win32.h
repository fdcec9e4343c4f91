// The Command button as a Win32 child window of its host: the face painted into a memory
// bitmap, the caption, the 100 ms pointer poll, mouse capture and focus, all driven by the
// portable look state machine (command_logic.h).
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "command_face.h"
#include "command_logic.h"
#include "accessible_object_win32.h"
#include "command_properties.h"

class CommandButton {
public:
    CommandButton() = default;
    ~CommandButton();  // destroys the window, which stops TmrMouse
    CommandButton(const CommandButton&) = delete;
    CommandButton& operator=(const CommandButton&) = delete;

    // Creates the button as a visible WS_TABSTOP child of `host`, numbered `childId` among its
    // children, over `bounds` (pixels of the host's client area), loads `storedProperties`
    // (PropertyStore text; "" loads every default) with `hostFont` as the host's font, then
    // sizes it, which paints the face.
    // The six state pictures come from the program's own resources (command_resources.h).
    bool create(HWND host, int childId, const RECT& bounds, const std::string& storedProperties,
                const CaptionFont& hostFont);
    // Idle state; starts TmrMouse. The host calls it once after create.
    void Initialize();

    // The five properties, each read by its name without a value and written by its name with
    // one. Reading Enabled repaints the Normal or Disable look (and switches on a button with
    // FirstRun 0).
    bool Enabled();
    void Enabled(bool enabled);
    std::string Caption() const;
    void Caption(const std::string& text);  // code page 932; the face is not repainted
    CaptionFont Font() const;
    void Font(const CaptionFont& newFont);  // the caption is shown in it at once
    uint8_t Visible();                      // 0 transparent, 255 opaque
    void Visible(uint8_t value);
    COLORREF FontColour();
    void FontColour(COLORREF colour);
    // The stored-properties text for this button's present values.
    std::string saveProperties();

    HWND window() const { return window_; }

    // The host's word whether the system's high contrast is on (off until told), also each time
    // the system's colours change: the face is drawn again in its present look, in the system's
    // colours while high contrast is on.
    void showHighContrast(bool on);

    // Raised from inside the button-up handling, or the handling of Space's release or Enter on
    // the focused button. The handler may destroy the button.
    std::function<void()> Click;
    // Whether the Click being raised, or the last one, came from the keyboard.
    bool clickedByKeyboard() const { return clickedByKeyboard_; }
    // Raised once by each property write with the property's name ("Visible", "FontColour",
    // "Enabled", "Caption", "Font"): for Enabled before the face is drawn in its new look, for
    // the others after the change is made and any face drawn. Reading and loading raise
    // nothing. The handler must not destroy the button.
    std::function<void(const char* property)> propertyChanged;

private:
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void carryOut(const LookOutcome& outcome);
    void showLook(const LookOutcome& outcome);
    void tellHostChanged(const char* property);
    void DrawFace(const FaceDraw& draw);
    void PaintGradient(bool reversed, int width, int height);
    void makeFaceImage();
    void makeCaptionFont();
    void paint(HDC dc);
    void paintHostBehind(HDC dc);
    void drawCaption(HDC dc);
    void mousePressed(MouseButton button);
    void mouseReleased(MouseButton button);
    void raiseClick(const LookOutcome& outcome, bool byKeyboard);
    LRESULT dialogCode(const MSG* message) const;
    AccessibleElement describeForScreenReaders() const;
    void pressForScreenReader();
    void tick();

    HWND window_ = nullptr;
    HWND host_ = nullptr;
    CommandState state_;
    CommandAppearance appearance_;
    CaptionFont hostFont_;
    bool captionEnabled_ = true;  // greyed text when clear
    int dpi_ = kStandardDpi;      // the screen's pixels per inch: the face's twips to pixels
    RECT captionBox_ = {};        // pixels; the design's box until the first face lays it out
    HFONT captionGdiFont_ = nullptr;
    HBITMAP pictures_[kPictureCount] = {};
    HDC faceDC_ = nullptr;
    HBITMAP faceImage_ = nullptr, faceDCDefault_ = nullptr;
    int faceWidth_ = 0, faceHeight_ = 0;  // pixels
    bool loaded_ = false;                 // sizing during CreateWindow paints nothing
    unsigned buttonsPressedHere_ = 0;     // one bit per MouseButton
    bool clickedByKeyboard_ = false;
    // High contrast: the face in the system's button colours, no gradient and no pictures.
    bool highContrast_ = false;
    std::optional<FaceDraw> lastFace_;  // the look drawn last, drawn again when the colours change
    void drawHighContrastFace(const FaceDraw& draw);
    AccessibleLink accessible_;  // what a screen reader is told: caption, push button, state
};
