// The preview window inside the Display Properties preview pane: the saver's animation, drawn
// here in the front end's own process; the still from the program's resources (decoded by the
// system's picture support) until the first frame, and wherever OpenGL cannot start.
//
// Why in this process and not in a renderer started for the pane: the preview window already is
// the pane's child, so the first frame needs no process start, the preview works when the
// renderer file is missing, and when the dialog ends the preview with TerminateProcess nothing
// else of ours is left behind to draw on (a second process would have to sit in a job).
#include "preview_win32.h"

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "form_win32.h"
#include "preview_animation_win32.h"
#include "resources.h"
#include "window_bridge_win32.h"

namespace {

constexpr wchar_t kPreviewTitle[] = L"Preview Window";

// The preview still from the program's resources as a picture object; null when it is missing
// or cannot be decoded.
IPicture* loadPreviewStill() {
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(kPreviewStillResource), RT_RCDATA);
    if (!resource) return nullptr;
    const void* bytes = LockResource(LoadResource(nullptr, resource));
    return pictureFromJpeg(bytes, bytes ? SizeofResource(nullptr, resource) : 0);
}

// Pane sizes are kept in twips as 16-bit values, as the form's layout stores them: at most
// 32,767 twips (2,184 pixels at 96 DPI, 4,368 at 192).
int paneExtent(long pixels, int dpi) {
    long twips = std::clamp((pixels * 1440 + dpi - 1) / dpi, 0L, 32767L);
    return int(twips * dpi / 1440);
}

// The preview's frame timer. Its ticks go to a timer routine of their own rather than through
// the form's timers, and reach the form through the window.
constexpr UINT_PTR kPreviewFrameTimer = 1;

class PreviewForm : public Form {
public:
    PreviewForm() : picture_(loadPreviewStill()) {}

    // OpenGL on the window (shown, at its final size) and the frame timer; the still stays where
    // OpenGL cannot start.
    void startAnimation(const PreviewOptions& options) {
        const uint32_t seed = options.seed ? *options.seed : uint32_t(time(nullptr));
        if (!startPreviewAnimation(animation_, window(), seed, options.choosePixelFormat)) return;
        animation_.beforePresent = frameWatch;
        // The first frame comes at the first tick, well within half a second of the start.
        timerInterval_ = kPreviewFrameInterval;
        SetTimer(window(), kPreviewFrameTimer, timerInterval_, onFrameTimer);
    }
    bool animating() const { return animation_.running; }
    std::function<void(const Scene&)> frameWatch;
    long framesShown() const { return animation_.framesShown; }

protected:
    // Until the first frame, and where OpenGL could not start, the picture fills the pane: exactly
    // at its own size in a standard 152 x 112 pane, stretched in any other. Once frames show, an
    // exposed part gets a new frame at once.
    void onPaint(HDC deviceContext) override {
        if (animation_.running && animation_.framesShown > 0) {
            drawPreviewFrame(animation_);
            return;
        }
        RECT client;
        GetClientRect(window(), &client);
        if (!picture_) return;
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        picture_->get_Width(&width);
        picture_->get_Height(&height);
        picture_->Render(deviceContext, 0, 0, client.right, client.bottom, 0, height, width, -height, nullptr);
    }
    // The pane let the window go: the animation stops with it and the program ends.
    void onUnload() override {
        KillTimer(window(), kPreviewFrameTimer);
        stopPreviewAnimation(animation_, window());
        PostQuitMessage(0);
    }
    // Frames cover the whole window: erasing between them would only make it flicker.
    bool onMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != WM_ERASEBKGND || !animation_.running || animation_.framesShown == 0) return false;
        result = 1;
        return true;
    }

private:
    // A frame while the pane can be seen; none while it is hidden or its dialog minimised, and the
    // timer slowed down meanwhile.
    void onFrameTick() {
        const bool seen = previewCanBeSeen(window());
        const unsigned interval = seen ? kPreviewFrameInterval : kPreviewHiddenCheckInterval;
        if (interval != timerInterval_) {
            timerInterval_ = interval;
            SetTimer(window(), kPreviewFrameTimer, timerInterval_, onFrameTimer);
        }
        if (seen) drawPreviewFrame(animation_);
    }
    static void CALLBACK onFrameTimer(HWND window, UINT, UINT_PTR, DWORD) {
        if (Form* form = window_bridge::ownerOf<Form>(window)) static_cast<PreviewForm*>(form)->onFrameTick();
    }

    IPicture* picture_;
    PreviewAnimation animation_{};
    unsigned timerInterval_ = 0;  // ms
};

PreviewForm& thePreview() {
    // Lives until the program ends, and is never destroyed on the way out: when the pane of
    // another process goes, the last steps of the window's destruction can still be on their way
    // as the message loop ends, and destroying it again then waits on the pane's process.
    static PreviewForm& preview = *new PreviewForm;
    return preview;
}

using GetWindowDpiAwarenessContextFunction = HANDLE(WINAPI*)(HWND);
using SetThreadDpiAwarenessContextFunction = HANDLE(WINAPI*)(HANDLE);

// While it lives, windows this thread makes take the DPI awareness of `pane`, where the system
// offers that (Windows 10 1607 and later). A child of a window of another awareness would
// otherwise have its process's awareness reset by the system; in the pane's own, the preview is
// measured and drawn in the pane's pixels at any scaling.
class PaneDpiAwareness {
public:
    explicit PaneDpiAwareness(HWND pane) {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        auto getContext = reinterpret_cast<GetWindowDpiAwarenessContextFunction>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
        setContext_ = reinterpret_cast<SetThreadDpiAwarenessContextFunction>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
        HANDLE paneContext = getContext && setContext_ ? getContext(pane) : nullptr;
        if (paneContext) previous_ = setContext_(paneContext);
    }
    ~PaneDpiAwareness() {
        if (previous_) setContext_(previous_);
    }
    PaneDpiAwareness(const PaneDpiAwareness&) = delete;
    PaneDpiAwareness& operator=(const PaneDpiAwareness&) = delete;

private:
    SetThreadDpiAwarenessContextFunction setContext_ = nullptr;
    HANDLE previous_ = nullptr;
};

}  // namespace

IPicture* pictureFromJpeg(const void* bytes, size_t size) {
    if (!bytes || size == 0) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return nullptr;
    std::copy_n(static_cast<const char*>(bytes), size, static_cast<char*>(GlobalLock(copy)));
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
        GlobalFree(copy);  // the stream would have freed it; there is none
        return nullptr;
    }
    IPicture* picture = nullptr;
    OleLoadPicture(stream, LONG(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();  // and the copy with it
    return picture;
}

bool showPreview(int32_t parentHandle, const PreviewOptions& options) {
    HWND pane = reinterpret_cast<HWND>(static_cast<intptr_t>(parentHandle));
    // The desktop is no pane: it never goes away, so nothing would end a preview made its child.
    if (!parentHandle || !IsWindow(pane) || pane == GetDesktopWindow()) return false;

    OleInitialize(nullptr);
    PaneDpiAwareness inPaneAwareness(pane);
    PreviewForm& preview = thePreview();
    if (!preview.load(kPreviewTitle, WS_POPUP, 0, RECT{0, 0, 0, 0})) return false;
    HWND window = preview.window();
    // A child of the pane, and no longer a pop-up: with both styles the system would take the
    // pane for an owner rather than a parent.
    SetWindowLongW(window, GWL_STYLE, (GetWindowLongW(window, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    // The pane may have gone since it was looked at: an orphan preview would never end.
    if (!SetParent(window, pane)) {
        preview.unload();
        return false;
    }
    // Measured once the preview is the pane's child: a child of another process's window can
    // have its DPI awareness set to the pane's, and the pane's client area is then read in the
    // very pixels the preview is placed in, at any scaling.
    RECT paneClient = {};
    GetClientRect(pane, &paneClient);
    ScreenResolution screen = readScreenResolution();
    MoveWindow(window, 0, 0, paneExtent(paneClient.right, screen.dpiX), paneExtent(paneClient.bottom, screen.dpiY),
               FALSE);
    preview.showModeless();
    preview.startAnimation(options);
    return true;
}

void watchPreviewFrames(std::function<void(const Scene&)> watch) { thePreview().frameWatch = std::move(watch); }

bool previewAnimating() { return thePreview().loaded() && thePreview().animating(); }
long previewFramesShown() { return thePreview().framesShown(); }
