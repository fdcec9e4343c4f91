// The settings dialog: music source, CD track to repeat and sound file, saved by Set. Painted
// gradient backgrounds kept in images of their own; windowless labels and marks drawn over them.
#include "settings_dialog_win32.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <objbase.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "accessible_object_win32.h"
#include "command_win32.h"
#include "dialog_texts.h"
#include "dialog_values.h"
#include "form_win32.h"
#include "dialog_resources.h"
#include "shared_names.h"
#include "text_language_win32.h"
#include "version.h"
#include "wide_text_win32.h"
#include "window_bridge_win32.h"

namespace {

constexpr wchar_t kHomePage[] = L"https://tessellarium.example.org/";
// The author: the project, by its short name.
constexpr wchar_t kCredit[] = TESSELLARIUM_WIDE("Designed by テセラ Ver." TESSELLARIUM_VERSION_SHORT_TEXT);
constexpr wchar_t kFontFaceName[] = L"ＭＳ Ｐゴシック";
constexpr char kStoredFontFace[] = "ＭＳ Ｐゴシック";  // code page 932, as the buttons' stored layout names it
constexpr wchar_t kPanelClassName[] = L"TessellariumPanel";
constexpr wchar_t kSourceChoiceClassName[] = L"TessellariumSourceChoice";

// Positions and sizes in twips, as the dialog's layout is stored.
struct TwipRect {
    int left, top, width, height;
};
constexpr int kClientWidth = 7185, kClientHeight = 3780;
constexpr TwipRect kPanel = {180, 240, 6795, 2535};
// The buttons below the panel: the home page (Cmd_Etc), Set (Cmd_Set), Cancel (Cmd_Can).
constexpr TwipRect kHomePageButton = {2880, 3000, 1875, 375}, kSetButton = {4800, 3000, 1095, 375},
                   kCancelButton = {5940, 3000, 1035, 375};
constexpr TwipRect kCreditLine = {180, 2940, 2475, 195};
// Inside the panel: the frame round the "BGM" heading and the heading, the track box and its
// label, the file button (Cmd_BGM) and the file name box.
constexpr TwipRect kBgmHeadingFrame = {300, 300, 1695, 315}, kBgmHeading = {300, 360, 1665, 195};
constexpr TwipRect kRepeatBox = {1380, 780, 615, 300}, kRepeatLabel = {2040, 840, 990, 195};
constexpr TwipRect kFileButton = {540, 1740, 435, 315}, kFileName = {1020, 1740, 5355, 435};
// Img_BGM(i) and lbl_BGM(i), numbered by the source they choose: 0 none, 1 CD, 2 file.
static_assert(kBgmNone == 0 && kBgmCdAudio == 1 && kBgmSoundFile == 2, "sources index the arrays");
constexpr std::array<TwipRect, 3> kSourceMarks = {{{300, 1140, 195, 195}, {300, 840, 195, 195}, {300, 1440, 195, 195}}};
constexpr std::array<TwipRect, 3> kSourceLabels = {{{540, 1140, 345, 195}, {540, 840, 645, 195}, {540, 1440, 900, 195}}};

// The marks as drawn for each scaling, pixels square: the dialog shows the one of its size, or
// the next larger one smoothly scaled down (the largest scaled up) at any other scaling.
struct MarkPictures {
    int size, unselected, selected;
};
constexpr int kMarkSize = 12;  // pixels at 96 DPI
constexpr std::array<MarkPictures, 4> kMarkPictures = {{{12, kMarkUnselectedResource, kMarkSelectedResource},
                                                        {15, kMarkUnselected15Resource, kMarkSelected15Resource},
                                                        {18, kMarkUnselected18Resource, kMarkSelected18Resource},
                                                        {24, kMarkUnselected24Resource, kMarkSelected24Resource}}};

const MarkPictures& markPicturesFor(int size) {
    for (const MarkPictures& pictures : kMarkPictures)
        if (pictures.size >= size) return pictures;
    return kMarkPictures.back();
}

constexpr COLORREF kDialogBackground = RGB(192, 192, 192), kPanelBackground = RGB(224, 224, 224);
enum ControlId {
    kRepeatBoxId = 100, kFileButtonId, kSetButtonId, kCancelButtonId, kHomePageButtonId, kSourceChoiceId
};

RECT toPixels(const TwipRect& r, const ScreenResolution& screen) {
    return {screen.pixelsAcross(r.left), screen.pixelsDown(r.top), screen.pixelsAcross(r.left + r.width),
            screen.pixelsDown(r.top + r.height)};
}

// A persistent image: painted once, shown on every repaint.
struct PaintedImage {
    HBITMAP bitmap = nullptr;
    int width = 0, height = 0;
    ~PaintedImage() {
        if (bitmap) DeleteObject(bitmap);
    }
};

// One horizontal line per row of half a sine wave, as the dialog's backgrounds are painted; in
// high contrast (`flat`) the background alone, in the system's button face colour.
void paintWaveRows(PaintedImage& image, int width, int height, COLORREF background, bool panelColours, bool flat) {
    HDC screen = GetDC(nullptr);
    if (image.bitmap) DeleteObject(image.bitmap);
    image.bitmap = CreateCompatibleBitmap(screen, width, height);
    image.width = width;
    image.height = height;
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, image.bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, flat ? GetSysColorBrush(COLOR_BTNFACE) : brush);
    DeleteObject(brush);
    for (int y = 0, last = flat ? -1 : gradientLastRow(height); y <= last; ++y) {
        int v = gradientLevel(y, height);
        HPEN pen = CreatePen(PS_SOLID, 1, panelColours ? RGB(v + 30, v + 30, v + 30) : RGB(v, v, v + 30));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, width, y);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

void showImage(HDC target, const PaintedImage& image) {
    if (!image.bitmap) return;
    HDC dc = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(dc, image.bitmap);
    BitBlt(target, 0, 0, image.width, image.height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
}

// A windowless label: transparent, one line from the top of its box. The text is not cut at
// the box, so a face a little wider than the one the layout was made with still shows it all,
// but it never runs past `roomRight` (pixels), where the next thing to its right begins: a text
// wider than its room is drawn in letters narrowed to fit it. With DT_PATH_ELLIPSIS a path too
// long for the box shows its start, "..." and the file's name.
void drawLabel(HDC dc, const RECT& box, const wchar_t* text, COLORREF colour, UINT format, int roomRight) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT r = box;
    const UINT drawing = format | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
    RECT measured = box;
    DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const int room = roomRight - box.left;
    int width = measured.right - measured.left;
    if (width <= room || room <= 0 || (format & DT_PATH_ELLIPSIS)) {
        DrawTextW(dc, text, -1, &r, drawing);
        return;
    }
    // The face's letters, as many tenths narrower as it takes (a tenth of the average width).
    LOGFONTW narrowed = {};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof narrowed, &narrowed);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    HGDIOBJ shown = nullptr;
    HFONT font = nullptr;
    for (int tenths = 9; tenths >= 5 && width > room; --tenths) {
        if (font) {
            SelectObject(dc, shown);
            DeleteObject(font);
        }
        narrowed.lfWidth = std::max(1L, metrics.tmAveCharWidth * tenths / 10);
        font = CreateFontIndirectW(&narrowed);
        shown = SelectObject(dc, font);
        measured = box;
        DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        width = measured.right - measured.left;
    }
    const int saved = SaveDC(dc);
    // The room across, whatever the face; above and below, anything the face draws.
    IntersectClipRect(dc, box.left, box.top - 100, roomRight, box.bottom + 100);
    DrawTextW(dc, text, -1, &r, drawing);
    RestoreDC(dc, saved);
    if (font) {
        SelectObject(dc, shown);
        DeleteObject(font);
    }
}

bool pointIn(const RECT& r, POINT p) { return PtInRect(&r, p) != 0; }



// Whether the system has a face of this name holding `charset`'s letters.
bool systemHasFace(const wchar_t* face, BYTE charset) {
    LOGFONTW wanted = {};
    wanted.lfCharSet = charset;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        LPARAM(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The dialog's face: its own where the system has it; else the first of the usual Japanese
// user-interface faces (which hold English too) that it has; else the system's message font.
std::wstring dialogFaceName() {
    if (systemHasFace(kFontFaceName, SHIFTJIS_CHARSET)) return kFontFaceName;
    for (const wchar_t* face : {L"MS UI Gothic", L"Meiryo UI", L"Yu Gothic UI", L"IPAPGothic"})
        if (systemHasFace(face, SHIFTJIS_CHARSET)) return face;
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfMessageFont.lfFaceName;
    return kFontFaceName;
}

// The caption zoom the dialog opens from the start point with and closes to it with.
void AnimateOpen(HWND window, POINT start) {
    RECT from = {start.x, start.y, start.x, start.y}, to;
    GetWindowRect(window, &to);
    DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
}

void AnimateClose(HWND window, POINT end) {
    RECT from, to = {end.x, end.y, end.x, end.y};
    GetWindowRect(window, &from);
    DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
}

class SettingsDialog : public Form {
public:
    SettingsDialog(MusicSettings& music, const SettingsDialogActions& actions)
        : music_(music), actions_(actions), texts_(dialogTexts(userTextLanguage())),
          screen_(readScreenResolution()) {}
    bool open();

protected:
    void onLoad() override;
    void onUnload() override;
    void onPaint(HDC dc) override;
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void loadMarksAndFont();
    void placeOnScreen();
    void createControls();
    void fillTrackBox();
    LRESULT handlePanelMessage(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleSourceChoiceMessage(HWND choice, UINT message, WPARAM wParam, LPARAM lParam);
    RECT sourceRowBox(HDC dc, int source) const;
    // The label of Img_BGM(source) and lbl_BGM(source): 0 none, 1 the CD, 2 a file.
    const wchar_t* sourceCaption(int source) const {
        if (source == kBgmCdAudio) return texts_.sourceCd;
        return source == kBgmSoundFile ? texts_.sourceFile : texts_.sourceNone;
    }
    AccessibleElement describePanelPart(long child) const;
    void announceRow(DWORD event, int row);
    void paintPanel(HDC dc);
    void paintGradients();
    void selectSource(int source);
    void showSource();
    void pickFile();
    void saveAndClose();
    void openHomePage();

    MusicSettings& music_;
    const SettingsDialogActions& actions_;
    const DialogTexts& texts_;  // in the user's language
    POINT zoomPoint_ = {};  // screen pixels the dialog zooms open from and closed to
    ScreenResolution screen_;
    HFONT font_ = nullptr;
    std::wstring faceName_ = kFontFaceName;  // the dialog's face, or the one standing in for it
    // High contrast: no gradients, and everything in the system's button colours.
    bool highContrast_ = false;
    bool highContrastNow() const { return actions_.highContrast && actions_.highContrast(); }
    COLORREF ink(COLORREF usual) const { return highContrast_ ? GetSysColor(COLOR_BTNTEXT) : usual; }
    HBRUSH frameBrush() const {
        return highContrast_ ? GetSysColorBrush(COLOR_BTNTEXT) : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    }
    void drawMark(HDC dc, int source, bool selected);
    HWND panel_ = nullptr, repeatBox_ = nullptr;
    // The keyboard's way to the music source: a window of no size of its own, first in the tab
    // order, that holds the focus for the three rows; the panel draws the rows and the focus
    // round the row `focusedRow_` (0 the top row) while it has the focus.
    HWND sourceChoice_ = nullptr;
    int focusedRow_ = 0;
    // What screen readers are told of the panel: the rows as radio buttons (children 1 to 3, top
    // first), then the file name box (child 4).
    AccessibleLink panelAccessible_;
    CommandButton fileButton_, setButton_, cancelButton_, homePageButton_;
    PaintedImage dialogImage_, panelImage_;
    HBITMAP marks_[2] = {};  // the mark unselected, selected
    int markPictureSize_ = kMarkSize, markSize_ = kMarkSize;  // pixels: as drawn, as shown
    int selectedMark_ = -1;
};

bool SettingsDialog::open() {
    RECT frame = {0, 0, screen_.pixelsAcross(kClientWidth), screen_.pixelsDown(kClientHeight)};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    return load(TESSELLARIUM_WIDE(TESSELLARIUM_SETTINGS_DIALOG_TITLE), style, WS_EX_CONTROLPARENT,
                RECT{0, 0, frame.right - frame.left, frame.bottom - frame.top});
}

void SettingsDialog::onLoad() {
    highContrast_ = highContrastNow();
    loadMarksAndFont();
    placeOnScreen();
    createControls();
    // Each button on its own: one failing does not stop the others.
    for (CommandButton* button : {&cancelButton_, &setButton_, &fileButton_, &homePageButton_}) button->Initialize();
    showSource();  // the source as loaded; BgmType itself is not changed
    fillTrackBox();
    // Zoom open from the pointer, or from the top-left corner when it cannot be read; the point
    // is kept as the 16-bit numbers it has always been stored in.
    POINT cursor = {};
    if (GetCursorPos(&cursor)) zoomPoint_ = {int16_t(cursor.x), int16_t(cursor.y)};
    AnimateOpen(window(), zoomPoint_);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    paintGradients();
}

// The icon, the marks drawn nearest the screen's scaling, and the dialog's font at 9.75 points.
void SettingsDialog::loadMarksAndFont() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    SendMessageW(window(), WM_SETICON, ICON_BIG, LPARAM(LoadIconW(instance, MAKEINTRESOURCEW(kDialogIconResource))));
    markSize_ = MulDiv(kMarkSize, screen_.dpiY, 96);
    const MarkPictures& markPictures = markPicturesFor(markSize_);
    markPictureSize_ = markPictures.size;
    marks_[0] = LoadBitmapW(instance, MAKEINTRESOURCEW(markPictures.unselected));
    marks_[1] = LoadBitmapW(instance, MAKEINTRESOURCEW(markPictures.selected));
    HDC screen = GetDC(nullptr);
    const int pixelsHigh = MulDiv(975, GetDeviceCaps(screen, LOGPIXELSY), 7200);
    ReleaseDC(nullptr, screen);
    faceName_ = dialogFaceName();
    font_ = CreateFontW(-pixelsHigh, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, faceName_.c_str());
}

// A third of the way down the screen, centred across it (in twips, fractions dropped).
void SettingsDialog::placeOnScreen() {
    RECT frame;
    GetWindowRect(window(), &frame);
    const int screenWidth = screen_.twipsAcross(GetSystemMetrics(SM_CXSCREEN));
    const int screenHeight = screen_.twipsDown(GetSystemMetrics(SM_CYSCREEN));
    const int width = screen_.twipsAcross(frame.right - frame.left);
    const int height = screen_.twipsDown(frame.bottom - frame.top);
    SetWindowPos(window(), nullptr, screen_.pixelsAcross((screenWidth - width) / 2),
                 screen_.pixelsDown((screenHeight - height) / 3), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls, created in tab order: the panel, the track box, "...", Set, Cancel, the home page.
void SettingsDialog::createControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW panelClass = {};
    panelClass.lpfnWndProc = window_bridge::procedure<SettingsDialog, &SettingsDialog::handlePanelMessage>;
    panelClass.hInstance = instance;
    panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panelClass.lpszClassName = kPanelClassName;
    RegisterClassW(&panelClass);
    const RECT p = toPixels(kPanel, screen_);
    panel_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN,
                             p.left, p.top, p.right - p.left, p.bottom - p.top, window(), nullptr, instance, this);

    // Of no size, so that the mouse and the panel's pixels are the panel's alone.
    WNDCLASSW choiceClass = {};
    choiceClass.lpfnWndProc = window_bridge::procedure<SettingsDialog, &SettingsDialog::handleSourceChoiceMessage>;
    choiceClass.hInstance = instance;
    choiceClass.lpszClassName = kSourceChoiceClassName;
    RegisterClassW(&choiceClass);
    const RECT firstMark = toPixels(kSourceMarks[sourceOfRow(0)], screen_);
    sourceChoice_ = CreateWindowExW(0, kSourceChoiceClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                    firstMark.left, firstMark.top, 0, 0, panel_, HMENU(kSourceChoiceId), instance,
                                    this);

    const RECT r = toPixels(kRepeatBox, screen_);
    repeatBox_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                 r.left, r.top, r.right - r.left, screen_.pixelsDown(3000),  // with its list
                                 panel_, HMENU(kRepeatBoxId), instance, nullptr);
    SendMessageW(repeatBox_, WM_SETFONT, WPARAM(font_), FALSE);

    struct ButtonPlace {
        CommandButton& button;
        HWND host;
        int id;
        TwipRect bounds;
        const char* storedName;
        std::function<void()> click;
    };
    const ButtonPlace buttons[] = {
        {fileButton_, panel_, kFileButtonId, kFileButton, "Cmd_BGM", [this] { pickFile(); }},
        {setButton_, window(), kSetButtonId, kSetButton, "Cmd_Set", [this] { saveAndClose(); }},
        {cancelButton_, window(), kCancelButtonId, kCancelButton, "Cmd_Can", [this] { unload(); }},
        {homePageButton_, window(), kHomePageButtonId, kHomePageButton, "Cmd_Etc", [this] { openHomePage(); }},
    };
    // The stored properties of the four buttons: their captions and the dialog's font; nothing
    // else is stored, so they start enabled, with black captions and an opaque face.
    const std::string layout = texts_.buttonLayout;
    const CaptionFont dialogFont = {kStoredFontFace, 9.75, FW_NORMAL, false, false, false, SHIFTJIS_CHARSET};
    for (const ButtonPlace& place : buttons) {
        place.button.create(place.host, place.id, toPixels(place.bounds, screen_),
                            storedPropertiesOf(layout, place.storedName), dialogFont);
        place.button.Click = place.click;
        if (highContrast_) place.button.showHighContrast(true);
        // Where the system lacks the dialog's face, the buttons show the one standing in for it.
        if (faceName_ != kFontFaceName) {
            CaptionFont standIn = dialogFont;
            standIn.faceName = cp932FromWideLossy(faceName_);
            place.button.Font(standIn);
        }
    }
}

// The track as loaded, and the list: an empty entry, then 1 to 30.
void SettingsDialog::fillTrackBox() {
    SetWindowTextW(repeatBox_, wideOf(trackText(music_.bgmRepeatTrack)).c_str());
    for (int i = 0; i <= 30; ++i) SendMessageW(repeatBox_, CB_ADDSTRING, 0, LPARAM(wideOf(trackText(i)).c_str()));
    SetWindowTextW(repeatBox_, wideOf(trackText(music_.bgmRepeatTrack)).c_str());  // kept as typed
}

void SettingsDialog::onUnload() {
    AnimateClose(window(), zoomPoint_);
}

// The dialog's fixed size paints its backgrounds once; the images keep them across repaints.
void SettingsDialog::paintGradients() {
    RECT client;
    GetClientRect(window(), &client);
    paintWaveRows(dialogImage_, client.right, client.bottom, kDialogBackground, false, highContrast_);
    GetClientRect(panel_, &client);
    paintWaveRows(panelImage_, client.right, client.bottom, kPanelBackground, true, highContrast_);
    InvalidateRect(window(), nullptr, TRUE);
    InvalidateRect(panel_, nullptr, TRUE);
}

void SettingsDialog::onPaint(HDC dc) {
    showImage(dc, dialogImage_);
    HGDIOBJ old = SelectObject(dc, font_);
    drawLabel(dc, toPixels(kCreditLine, screen_), kCredit, ink(RGB(255, 255, 255)), DT_LEFT,
              screen_.pixelsAcross(kHomePageButton.left) - 2);
    SelectObject(dc, old);
}

// The panel's one paint routine: its gradient, then the frame, labels and marks above it.
void SettingsDialog::paintPanel(HDC dc) {
    showImage(dc, panelImage_);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    RECT frame = toPixels(kBgmHeadingFrame, screen_);
    FrameRect(dc, &frame, frameBrush());
    RECT panelArea;
    GetClientRect(panel_, &panelArea);
    drawLabel(dc, toPixels(kBgmHeading, screen_), L"BGM", ink(RGB(0, 0, 0)), DT_CENTER, frame.right - 1);
    drawLabel(dc, toPixels(kRepeatLabel, screen_), texts_.repeatLabel, ink(RGB(0, 0, 0)), DT_LEFT, panelArea.right);
    for (int source = 0; source < 3; ++source) {
        // The CD's label ends where the track box begins.
        const int roomRight =
            source == kBgmCdAudio ? screen_.pixelsAcross(kRepeatBox.left) - 1 : int(panelArea.right);
        drawLabel(dc, toPixels(kSourceLabels[source], screen_), sourceCaption(source), ink(RGB(0, 0, 0)), DT_LEFT,
                  roomRight);
        if (highContrast_) {
            drawMark(dc, source, source == selectedMark_);
            continue;
        }
        HBITMAP mark = marks_[source == selectedMark_ ? 1 : 0];
        if (!mark) continue;
        RECT at = toPixels(kSourceMarks[source], screen_);
        HDC markDc = CreateCompatibleDC(dc);
        HGDIOBJ oldMark = SelectObject(markDc, mark);
        if (markPictureSize_ == markSize_) {
            BitBlt(dc, at.left, at.top, markSize_, markSize_, markDc, 0, 0, SRCCOPY);
        } else {
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, at.left, at.top, markSize_, markSize_, markDc, 0, 0, markPictureSize_, markPictureSize_,
                       SRCCOPY);
        }
        SelectObject(markDc, oldMark);
        DeleteDC(markDc);
    }
    if (sourceChoice_ && GetFocus() == sourceChoice_) {
        RECT focus = sourceRowBox(dc, sourceOfRow(focusedRow_));
        SetTextColor(dc, ink(RGB(0, 0, 0)));
        SetBkColor(dc, highContrast_ ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
        DrawFocusRect(dc, &focus);
    }
    RECT fileBox = toPixels(kFileName, screen_);
    FrameRect(dc, &fileBox, frameBrush());
    RECT fileText = {fileBox.left + 2, fileBox.top + 2, fileBox.right - 2, fileBox.bottom - 2};
    drawLabel(dc, fileText, wideOf(music_.bgmFile).c_str(), ink(RGB(0, 0, 0)), DT_LEFT | DT_PATH_ELLIPSIS,
              fileText.right);
    SelectObject(dc, oldFont);
}

// A mark in high contrast: a square in the text colour, filled with it when selected.
void SettingsDialog::drawMark(HDC dc, int source, bool selected) {
    const RECT at = toPixels(kSourceMarks[source], screen_);
    RECT square = {at.left, at.top, at.left + markSize_, at.top + markSize_};
    FrameRect(dc, &square, GetSysColorBrush(COLOR_BTNTEXT));
    if (!selected) return;
    const int inset = std::max(2, markSize_ / 4);
    InflateRect(&square, -inset, -inset);
    FillRect(dc, &square, GetSysColorBrush(COLOR_BTNTEXT));
}

// A row's mark and its label's text, with a pixel of room all round; in the panel's pixels.
RECT SettingsDialog::sourceRowBox(HDC dc, int source) const {
    const RECT mark = toPixels(kSourceMarks[source], screen_);
    const RECT label = toPixels(kSourceLabels[source], screen_);
    RECT text = label;
    DrawTextW(dc, sourceCaption(source), -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return {mark.left - 2, std::min(mark.top, label.top) - 2, std::max(text.right, mark.right) + 2,
            std::max({mark.top + markSize_, text.bottom, mark.bottom}) + 2};
}

// The rows from the keyboard: the arrows move the choice up and down the rows, each as a click
// on the row's mark; Space chooses the row with the focus.
constexpr long kFileNameChild = kSourceRowCount + 1;

AccessibleElement SettingsDialog::describePanelPart(long child) const {
    AccessibleElement element;
    auto onScreen = [this](RECT box) {
        MapWindowPoints(panel_, nullptr, reinterpret_cast<POINT*>(&box), 2);
        return box;
    };
    if (child >= 1 && child <= kSourceRowCount) {
        const int source = sourceOfRow(int(child - 1));
        element.name = sourceCaption(source);
        element.role = ROLE_SYSTEM_RADIOBUTTON;
        element.state = STATE_SYSTEM_FOCUSABLE;
        if (music_.bgmType == source) element.state |= STATE_SYSTEM_CHECKED;
        if (GetFocus() == sourceChoice_ && focusedRow_ == child - 1) element.state |= STATE_SYSTEM_FOCUSED;
        element.defaultAction = L"Check";
        RECT mark = toPixels(kSourceMarks[source], screen_), label = toPixels(kSourceLabels[source], screen_);
        UnionRect(&element.screenBox, &mark, &label);
        element.screenBox = onScreen(element.screenBox);
    } else if (child == kFileNameChild) {
        element.name = wideOf(music_.bgmFile);
        element.value = element.name;
        element.role = ROLE_SYSTEM_STATICTEXT;
        element.state = STATE_SYSTEM_READONLY;
        element.screenBox = onScreen(toPixels(kFileName, screen_));
    } else {
        element.role = ROLE_SYSTEM_GROUPING;
        element.name = L"BGM";
    }
    return element;
}

void SettingsDialog::announceRow(DWORD event, int row) {
    if (row >= 0) NotifyWinEvent(event, panel_, OBJID_CLIENT, row + 1);
}

LRESULT SettingsDialog::handleSourceChoiceMessage(HWND choice, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
        if (rowOfSource(music_.bgmType) >= 0) focusedRow_ = rowOfSource(music_.bgmType);
        InvalidateRect(panel_, nullptr, FALSE);
        announceRow(EVENT_OBJECT_FOCUS, focusedRow_);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(panel_, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP:
        case VK_LEFT: selectSource(sourceOfRow(rowAfterStep(focusedRow_, -1))); return 0;
        case VK_DOWN:
        case VK_RIGHT: selectSource(sourceOfRow(rowAfterStep(focusedRow_, +1))); return 0;
        case VK_SPACE: selectSource(sourceOfRow(focusedRow_)); return 0;
        }
        break;
    case WM_APP:  // a screen reader's Check on a row, carried out from the message loop
        selectSource(sourceOfRow(int(wParam)));
        return 0;
    }
    return DefWindowProcW(choice, message, wParam, lParam);
}

LRESULT SettingsDialog::handlePanelMessage(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:  // also a transparent button showing what the panel paints behind it
        window_bridge::paintOn(panel, message, wParam, [this](HDC dc) { paintPanel(dc); });
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint routine covers everything
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // Any button on a mark or its label chooses that source at once.
        POINT at = {short(LOWORD(lParam)), short(HIWORD(lParam))};
        for (int source = 0; source < 3; ++source)
            if (pointIn(toPixels(kSourceMarks[source], screen_), at) ||
                pointIn(toPixels(kSourceLabels[source], screen_), at))
                selectSource(source);
        return 0;
    }
    case WM_COMMAND:  // the track box's notifications go to the dialog
        return SendMessageW(window(), message, wParam, lParam);
    case WM_GETOBJECT:
        return panelAccessible_.answer(panel, wParam, lParam,
                                       {[] { return long(kFileNameChild); },
                                        [this](long child) { return describePanelPart(child); },
                                        [this](long child) {
                                            if (child >= 1 && child <= kSourceRowCount)
                                                PostMessageW(sourceChoice_, WM_APP, WPARAM(child - 1), 0);
                                        }});
    case WM_DESTROY:
        panelAccessible_.disconnect();
        break;
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

void SettingsDialog::selectSource(int source) {
    const int rowBefore = rowOfSource(music_.bgmType);
    music_.bgmType = int16_t(source);
    focusedRow_ = rowOfSource(source);
    showSource();
    if (rowBefore != focusedRow_) announceRow(EVENT_OBJECT_STATECHANGE, rowBefore);
    announceRow(EVENT_OBJECT_STATECHANGE, focusedRow_);
    if (GetFocus() == sourceChoice_) announceRow(EVENT_OBJECT_FOCUS, focusedRow_);
}

// Exactly one control is active besides the choice: the track box for the CD, "..." for a file.
void SettingsDialog::showSource() {
    fileButton_.Enabled(false);
    EnableWindow(repeatBox_, FALSE);
    SourceControls controls = sourceControlsFor(music_.bgmType);
    selectedMark_ = controls.selectedMark;
    if (controls.trackBoxEnabled) EnableWindow(repeatBox_, TRUE);
    if (controls.fileButtonEnabled) fileButton_.Enabled(true);
    InvalidateRect(panel_, nullptr, FALSE);
}

void SettingsDialog::pickFile() {
    wchar_t fileName[256] = {}, fileTitle[256] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window();
    dialog.hInstance = GetModuleHandleW(nullptr);
    dialog.lpstrFilter = texts_.pickerFilter;
    dialog.lpstrFile = fileName;
    dialog.nMaxFile = 255;
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = 255;
    dialog.lpstrTitle = texts_.pickerTitle;
    dialog.Flags = 0;  // a name that does not exist is accepted as typed
    const bool fromKeyboard = fileButton_.clickedByKeyboard();
    const BOOL chosen = GetOpenFileNameW(&dialog);
    // Back from the keyboard's picker, the keyboard goes on from "..."; the mouse's picker leaves
    // the focus where the system puts it, as it always has.
    if (fromKeyboard && fileButton_.window()) SetFocus(fileButton_.window());
    if (!chosen) return;
    // A path the settings file cannot hold is not stored as question marks: the setting stays.
    if (std::optional<std::u16string> stored = actions_.storableSoundPath(utf16Of(fileName))) music_.bgmFile = *stored;
    InvalidateRect(panel_, nullptr, FALSE);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, panel_, OBJID_CLIENT, kFileNameChild);
}

// The three values in the file's order, the track box read even while it is disabled.
void SettingsDialog::saveAndClose() {
    wchar_t text[256] = {};
    GetWindowTextW(repeatBox_, text, 256);
    music_.bgmRepeatTrack = trackBoxNumber(utf16Of(text));
    if (actions_.save()) unload();
}

void SettingsDialog::openHomePage() {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ShellExecuteW(window(), L"open", kHomePage, L"", nullptr, SW_SHOWNORMAL);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

bool SettingsDialog::onMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_ERASEBKGND) {
        result = 1;  // the paint routine covers everything
        return true;
    }
    // High contrast switched on or off, or other system colours, while the dialog is open.
    if (message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE) {
        highContrast_ = highContrastNow();
        paintGradients();
        for (CommandButton* button : {&fileButton_, &setButton_, &cancelButton_, &homePageButton_})
            button->showHighContrast(highContrast_);
        InvalidateRect(window(), nullptr, TRUE);
        RedrawWindow(panel_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return false;  // the default handling too
    }
    // The keys the system's dialog keyboard handling gives the whole dialog: Esc cancels, and
    // Enter on any control that does not take it itself (a button does) presses Set, the
    // dialog's one button that accepts.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) && HIWORD(wParam) == 0) {
        if (LOWORD(wParam) == IDCANCEL)
            unload();
        else
            saveAndClose();
        result = 0;
        return true;
    }
    return false;
}

}  // namespace

void showSettingsDialog(MusicSettings& music, const SettingsDialogActions& actions) {
    // Screen readers reach the buttons' accessible objects through COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        SettingsDialog dialog(music, actions);
        if (dialog.open()) dialog.showModal();
    }
    if (SUCCEEDED(com)) CoUninitialize();
}
