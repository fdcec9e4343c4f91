// The Command button as a Win32 child window (see command_win32.h).
#include "command_win32.h"

#include <cmath>
#include <utility>

#include "command_face.h"
#include "command_resources.h"
#include "wide_text_win32.h"
#include "window_bridge_win32.h"

namespace {

constexpr wchar_t kClassName[] = L"TessellariumCommand";
constexpr UINT_PTR kTmrMouse = 1;
constexpr UINT kTmrMouseInterval = 100;  // ms
// A screen reader's press, carried out from the message loop rather than inside its call.
constexpr UINT kPressForScreenReader = WM_APP + 1;
constexpr wchar_t kPressActionName[] = L"Press";

constexpr int kPictureResources[kPictureCount] = {kCommandNormalPicture, kCommandHighLightPicture,
                                                  kCommandHighLightSelectPicture, kCommandPressedPicture,
                                                  kCommandDisablePicture, kCommandSelectedPicture};

bool registerClass(WNDPROC procedure) {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    registered = RegisterClassW(&wc) != 0;
    return registered;
}

unsigned bit(MouseButton button) { return 1u << unsigned(button); }

int screenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);  // square pixels: the same across
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kStandardDpi;
}

}  // namespace

CommandButton::~CommandButton() {
    if (window_) DestroyWindow(window_);
    if (faceDC_) {
        SelectObject(faceDC_, faceDCDefault_);
        DeleteDC(faceDC_);
    }
    if (faceImage_) DeleteObject(faceImage_);
    if (captionGdiFont_) DeleteObject(captionGdiFont_);
    for (HBITMAP picture : pictures_)
        if (picture) DeleteObject(picture);
}

bool CommandButton::create(HWND host, int childId, const RECT& bounds,
                           const std::string& storedProperties, const CaptionFont& hostFont) {
    if (window_ || !registerClass(&window_bridge::procedure<CommandButton, &CommandButton::handle>)) return false;
    host_ = host;
    hostFont_ = hostFont;
    dpi_ = screenDpi();
    if (std::optional<PixelRect> box = toPixels({int16_t(0), kCaptionDesignTop, kCaptionDesignWidth, kCaptionHeight}, dpi_))
        captionBox_ = {box->x, box->y, box->x + box->width, box->y + box->height};
    appearance_.captionTextFont = hostFont;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (int i = 0; i < kPictureCount; ++i)
        pictures_[i] = HBITMAP(LoadImageW(instance, MAKEINTRESOURCEW(kPictureResources[i]), IMAGE_BITMAP,
                                          0, 0, LR_CREATEDIBSECTION));
    CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS,
                    bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                    host, HMENU(INT_PTR(childId)), instance, this);
    if (!window_) return false;

    // Load, then the first resize.
    makeFaceImage();
    loaded_ = true;
    LookOutcome loaded = loadFromStore(state_, appearance_, PropertyStore::fromText(storedProperties), hostFont_);
    makeCaptionFont();
    SetWindowTextW(window_, wideFromCp932(appearance_.captionText).c_str());
    carryOut(loaded);
    carryOut(ApplyEnabledLook(state_));
    return true;
}

void CommandButton::Initialize() {
    carryOut(initializeLookState(state_));
    if (window_) SetTimer(window_, kTmrMouse, kTmrMouseInterval, nullptr);
}

bool CommandButton::Enabled() {
    carryOut(readEnabled(state_));
    return state_.Enabled;
}

void CommandButton::Enabled(bool enabled) {
    carryOut(writeEnabled(state_, enabled));
    if (window_) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

std::string CommandButton::Caption() const { return appearance_.captionText; }

void CommandButton::Caption(const std::string& text) {
    LookOutcome written = writeCaption(appearance_, text);
    if (window_) {
        SetWindowTextW(window_, wideFromCp932(text).c_str());
        InvalidateRect(window_, nullptr, FALSE);  // the old text goes with the face image under it
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
    }
    carryOut(written);
}

CaptionFont CommandButton::Font() const { return appearance_.captionTextFont; }

void CommandButton::Font(const CaptionFont& newFont) {
    LookOutcome written = writeFont(appearance_, newFont);
    makeCaptionFont();
    if (window_) InvalidateRect(window_, nullptr, FALSE);  // the caption in its new letters
    carryOut(written);
}

uint8_t CommandButton::Visible() {
    VisibleReading reading = readVisible(state_, appearance_);
    carryOut(reading.look);
    return reading.value;
}

void CommandButton::Visible(uint8_t value) {
    LookOutcome written = writeVisible(state_, appearance_, value);
    if (window_) InvalidateRect(window_, nullptr, FALSE);  // the other background
    carryOut(written);
}

COLORREF CommandButton::FontColour() {
    ColourReading reading = readFontColour(state_, appearance_);
    carryOut(reading.look);
    return reading.value;
}

void CommandButton::FontColour(COLORREF colour) {
    LookOutcome written = writeFontColour(state_, appearance_, colour);
    if (window_) InvalidateRect(window_, nullptr, FALSE);  // the caption in its new colour
    carryOut(written);
}

std::string CommandButton::saveProperties() {
    SavedProperties saved = saveToStore(state_, appearance_, hostFont_);
    carryOut(saved.look);
    return saved.store.toText();
}

// The look, with the host told of a property's change before or after it as the write says.
void CommandButton::carryOut(const LookOutcome& outcome) {
    const std::optional<PropertyChange>& change = outcome.changed;
    if (change && change->beforeLook) tellHostChanged(change->property);
    showLook(outcome);
    if (change && !change->beforeLook) tellHostChanged(change->property);
}

void CommandButton::showLook(const LookOutcome& outcome) {
    applyCaptionColour(outcome, appearance_);
    if (outcome.caption != CaptionLook::Unchanged) captionEnabled_ = outcome.caption == CaptionLook::Enabled;
    if (!window_ || !faceDC_) return;
    for (const FaceDraw& draw : outcome.drawn) DrawFace(draw);
    if (outcome.drawn.empty() && (outcome.captionColourReset || outcome.caption != CaptionLook::Unchanged))
        InvalidateRect(window_, nullptr, FALSE);
}

void CommandButton::tellHostChanged(const char* property) {
    if (propertyChanged) propertyChanged(property);
}

// ---- the face ----

void CommandButton::makeFaceImage() {
    RECT client;
    GetClientRect(window_, &client);
    faceWidth_ = client.right;
    faceHeight_ = client.bottom;
    if (!faceDC_) {
        HDC screen = GetDC(nullptr);
        faceDC_ = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
    }
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, faceWidth_ > 0 ? faceWidth_ : 1, faceHeight_ > 0 ? faceHeight_ : 1);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(faceDC_, image);
    if (!faceDCDefault_) faceDCDefault_ = HBITMAP(previous);
    if (faceImage_) DeleteObject(faceImage_);
    faceImage_ = image;
}

void CommandButton::showHighContrast(bool on) {
    highContrast_ = on;
    if (lastFace_ && faceDC_) DrawFace(*lastFace_);
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

// The looks told apart by the system's colours alone: the face colour with a frame of the text
// colour, twice as thick with the focus; pressed, the highlight colour; disabled, the grey
// text colour for the frame.
void CommandButton::drawHighContrastFace(const FaceDraw& draw) {
    RECT all = {0, 0, faceWidth_, faceHeight_};
    const bool pressed = draw.picture == Picture::Pressed;
    FillRect(faceDC_, &all, GetSysColorBrush(pressed ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    const int frameColour = draw.picture == Picture::Disable ? COLOR_GRAYTEXT : COLOR_BTNTEXT;
    const bool focused = state_.ButtonState == kFocused || state_.ButtonState == kFocusedHover;
    const bool focusShown = focused && draw.picture != Picture::Disable && draw.picture != Picture::Normal;
    const int thickness = focusShown ? 2 : 1;
    RECT frame = all;
    for (int i = 0; i < thickness; ++i) {
        FrameRect(faceDC_, &frame, GetSysColorBrush(frameColour));
        InflateRect(&frame, -1, -1);
    }
    if (draw.picture == Picture::HighLight || draw.picture == Picture::HighLightSelect) {
        const int inside = 2 + thickness;
        RECT hover = {inside, faceHeight_ - 1 - inside, faceWidth_ - inside, faceHeight_ + 1 - inside};
        FillRect(faceDC_, &hover, GetSysColorBrush(COLOR_BTNTEXT));  // a bar under the caption
    }
}

void CommandButton::DrawFace(const FaceDraw& draw) {
    lastFace_ = draw;
    const Twips W = twipsFromPixels(faceWidth_, dpi_), H = twipsFromPixels(faceHeight_, dpi_);
    if (highContrast_) {
        drawHighContrastFace(draw);
        if (std::optional<PixelRect> box = toPixels({int16_t(0), captionTop(H), W, kCaptionHeight}, dpi_))
            captionBox_ = {box->x, box->y, box->x + box->width, box->y + box->height};
        InvalidateRect(window_, nullptr, FALSE);
        UpdateWindow(window_);
        return;
    }
    RECT all = {0, 0, faceWidth_, faceHeight_};
    FillRect(faceDC_, &all, GetSysColorBrush(COLOR_BTNFACE));
    PaintGradient(draw.reversedGradient, faceWidth_, faceHeight_);

    if (HBITMAP picture = pictures_[int(draw.picture)]) {
        HDC source = CreateCompatibleDC(faceDC_);
        HGDIOBJ previous = SelectObject(source, picture);
        // At 96 DPI the corners copy unscaled and the strips are uniform along their length; at
        // any other scaling the frame grows with the face, smoothed rather than in blocks.
        SetStretchBltMode(faceDC_, dpi_ == kStandardDpi ? COLORONCOLOR : HALFTONE);
        SetBrushOrgEx(faceDC_, 0, 0, nullptr);
        for (const FaceSlice& slice : faceSlices(W, H)) {
            // The face in the screen's pixels, the picture in its own (96 DPI).
            std::optional<PixelRect> to = toPixels(slice.face, dpi_), from = toPixels(slice.picture);
            if (!to || !from) continue;  // its 16-bit arithmetic overflowed: skipped
            StretchBlt(faceDC_, to->x, to->y, to->width, to->height, source, from->x, from->y,
                       from->width, from->height, SRCCOPY);
        }
        SelectObject(source, previous);
        DeleteDC(source);
    }

    // Caption box: left 0, width W, height 195 twips, centred in the free height.
    if (std::optional<PixelRect> box = toPixels({int16_t(0), captionTop(H), W, kCaptionHeight}, dpi_))
        captionBox_ = {box->x, box->y, box->x + box->width, box->y + box->height};
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
}

void CommandButton::PaintGradient(bool reversed, int width, int height) {
    std::optional<GradientEnds> ends = gradientEndsFor(reversed);
    if (!ends || width < 1 || height < 1) return;
    TRIVERTEX vertices[2] = {};
    vertices[0] = {0, 0, COLOR16(ends->top.red), COLOR16(ends->top.green), COLOR16(ends->top.blue),
                   COLOR16(ends->top.alpha)};
    vertices[1] = {width - 1, height - 1, COLOR16(ends->bottom.red), COLOR16(ends->bottom.green),
                   COLOR16(ends->bottom.blue), COLOR16(ends->bottom.alpha)};
    GRADIENT_RECT rect = {0, 1};  // excludes its right column and bottom row: the frame covers them
    GradientFill(faceDC_, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}

// ---- showing it ----

void CommandButton::makeCaptionFont() {
    const CaptionFont& f = appearance_.captionTextFont;
    LOGFONTW lf = {};
    lf.lfHeight = -LONG(std::lround(f.points * dpi_ / 72.0));  // 9.75 pt: 13 px at 96 DPI
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strikethrough;
    lf.lfCharSet = f.charset;
    lstrcpynW(lf.lfFaceName, wideFromCp932(f.faceName).c_str(), LF_FACESIZE);
    if (HFONT made = CreateFontIndirectW(&lf)) {
        if (captionGdiFont_) DeleteObject(captionGdiFont_);
        captionGdiFont_ = made;
    }
}

// The one paint routine, for WM_PAINT and for a window that prints the button.
void CommandButton::paint(HDC dc) {
    if (appearance_.opaque)
        BitBlt(dc, 0, 0, faceWidth_, faceHeight_, faceDC_, 0, 0, SRCCOPY);
    else
        paintHostBehind(dc);
    drawCaption(dc);
}

// A transparent background shows the host's drawing under the button. The host erases and
// paints its client area (not its other windows) into this DC, clipped to the button and moved
// by the button's place in the host, also when the DC is not the button's own but one that
// prints it among others. A host may leave the DC in any state, as its own paint DC is thrown
// away after it, so each message gets the DC as it was.
void CommandButton::paintHostBehind(HDC dc) {
    POINT origin = {0, 0};
    MapWindowPoints(window_, host_, &origin, 1);
    RECT client;
    GetClientRect(window_, &client);
    const std::pair<UINT, LPARAM> messages[] = {{WM_ERASEBKGND, 0}, {WM_PRINTCLIENT, PRF_CLIENT}};
    for (auto [message, flags] : messages) {
        int saved = SaveDC(dc);
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
        SendMessageW(host_, message, WPARAM(dc), flags);
        RestoreDC(dc, saved);
    }
}

void CommandButton::drawCaption(HDC dc) {
    HGDIOBJ shownFont = captionGdiFont_ ? HGDIOBJ(captionGdiFont_) : GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ previousFont = SelectObject(dc, shownFont);
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_CENTER | DT_WORDBREAK;  // from the top of the box, clipped to it
    RECT box = captionBox_;
    const std::wstring text = wideFromCp932(appearance_.captionText);
    if (highContrast_) {
        const bool pressed = lastFace_ && lastFace_->picture == Picture::Pressed;
        const int colour = !captionEnabled_ ? COLOR_GRAYTEXT : pressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
        SetTextColor(dc, GetSysColor(colour));
        DrawTextW(dc, text.c_str(), int(text.size()), &box, format);
    } else if (captionEnabled_) {
        SetTextColor(dc, appearance_.captionTextColour);
        DrawTextW(dc, text.c_str(), int(text.size()), &box, format);
    } else {
        // The platform's greyed text: an embossed highlight one pixel down and right.
        RECT shifted = {box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(dc, text.c_str(), int(text.size()), &shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, text.c_str(), int(text.size()), &box, format);
    }
    SelectObject(dc, previousFont);
}

// ---- input ----

void CommandButton::mousePressed(MouseButton button) {
    buttonsPressedHere_ |= bit(button);
    SetCapture(window_);  // the release comes here wherever the pointer is
    carryOut(buttonDown(state_, button));
    if (button == MouseButton::Left && GetFocus() != window_) SetFocus(window_);
}

void CommandButton::mouseReleased(MouseButton button) {
    // Only a release whose press this button saw: another window held the capture otherwise.
    if (!(buttonsPressedHere_ & bit(button))) return;
    buttonsPressedHere_ &= ~bit(button);
    if (!buttonsPressedHere_ && GetCapture() == window_) ReleaseCapture();
    LookOutcome outcome = buttonUp(state_, button);
    carryOut(outcome);
    raiseClick(outcome, false);
}

void CommandButton::raiseClick(const LookOutcome& outcome, bool byKeyboard) {
    if (!outcome.clickRaised || !Click) return;
    clickedByKeyboard_ = byKeyboard;
    std::function<void()> handler = Click;  // the handler may destroy this button
    handler();
}

// A tab stop: Tab and the arrows stay with the dialog's keyboard handling, Space comes here as
// any other key does, and Enter is asked for so that it presses this button rather than the
// dialog's default one.
// The caption as its name, a push button, unavailable while disabled, pressed while held.
AccessibleElement CommandButton::describeForScreenReaders() const {
    AccessibleElement element;
    element.name = wideFromCp932(appearance_.captionText);
    element.role = ROLE_SYSTEM_PUSHBUTTON;
    element.state = STATE_SYSTEM_FOCUSABLE;
    if (window_ && GetFocus() == window_) element.state |= STATE_SYSTEM_FOCUSED;
    if (!state_.Enabled) element.state |= STATE_SYSTEM_UNAVAILABLE;
    if (state_.MouseIsDown || state_.SpaceIsDown) element.state |= STATE_SYSTEM_PRESSED;
    element.defaultAction = kPressActionName;
    return element;
}

// Clicks as Enter does: nothing while disabled.
void CommandButton::pressForScreenReader() {
    LookOutcome outcome = enterPressed(state_);
    carryOut(outcome);
    raiseClick(outcome, true);
}

LRESULT CommandButton::dialogCode(const MSG* message) const {
    if (message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
    return 0;
}

void CommandButton::tick() {
    POINT pointer;
    if (!GetCursorPos(&pointer)) return;
    carryOut(timerTick(state_, WindowFromPoint(pointer) == window_));
}

LRESULT CommandButton::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        window_ = window;  // before CreateWindowEx returns
        break;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        window_bridge::paintOn(window, message, wParam, [this](HDC dc) { paint(dc); });
        return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    case WM_SIZE:
        if (loaded_) {
            makeFaceImage();
            carryOut(ApplyEnabledLook(state_));
        }
        return 0;
    case WM_TIMER:
        if (wParam == kTmrMouse) tick();
        return 0;
    case WM_MOUSEMOVE: carryOut(mouseMoved(state_)); return 0;
    case WM_LBUTTONDOWN: mousePressed(MouseButton::Left); return 0;
    case WM_RBUTTONDOWN: mousePressed(MouseButton::Right); return 0;
    case WM_MBUTTONDOWN: mousePressed(MouseButton::Middle); return 0;
    // The Click handler may destroy this button: nothing may follow these.
    case WM_LBUTTONUP: mouseReleased(MouseButton::Left); return 0;
    case WM_RBUTTONUP: mouseReleased(MouseButton::Right); return 0;
    case WM_MBUTTONUP: mouseReleased(MouseButton::Middle); return 0;
    case WM_CAPTURECHANGED:
        if (HWND(lParam) != window_) buttonsPressedHere_ = 0;  // taken away: no release will come
        return 0;
    case WM_SETFOCUS:
        carryOut(focusGained(state_));
        NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, CHILDID_SELF);
        return 0;
    case WM_GETOBJECT:
        return accessible_.answer(window, wParam, lParam,
                                  {nullptr, [this](long) { return describeForScreenReaders(); },
                                   [this](long) { PostMessageW(window_, kPressForScreenReader, 0, 0); }});
    case kPressForScreenReader: pressForScreenReader(); return 0;  // nothing may follow: Click
    case WM_KILLFOCUS: carryOut(focusLost(state_)); return 0;
    case WM_GETDLGCODE: return dialogCode(reinterpret_cast<const MSG*>(lParam));
    // The Click handler may destroy this button: nothing may follow raiseClick.
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            carryOut(spaceDown(state_));
        } else if (wParam == VK_RETURN && !(lParam & (1 << 30))) {  // not a held key's repeat
            LookOutcome outcome = enterPressed(state_);
            carryOut(outcome);
            raiseClick(outcome, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            LookOutcome outcome = spaceUp(state_);
            carryOut(outcome);
            raiseClick(outcome, true);
        }
        return 0;
    case WM_DESTROY:
        accessible_.disconnect();
        KillTimer(window_, kTmrMouse);
        return 0;
    case WM_NCDESTROY:
        window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
