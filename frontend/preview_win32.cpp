// The preview window: a still of the animation inside the Display Properties preview pane,
// decoded by the system's picture support from the JPEG in the program's resources.
#include "preview_win32.h"

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <algorithm>

#include "form_win32.h"
#include "resources.h"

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

class PreviewForm : public Form {
public:
    PreviewForm() : picture_(loadPreviewStill()) {}

protected:
    // The picture fills the pane: exactly at its own size in a standard 152 x 112 pane,
    // stretched in any other.
    void onPaint(HDC deviceContext) override {
        RECT client;
        GetClientRect(window(), &client);
        if (!picture_) return;
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        picture_->get_Width(&width);
        picture_->get_Height(&height);
        picture_->Render(deviceContext, 0, 0, client.right, client.bottom, 0, height, width, -height, nullptr);
    }
    // The pane let the window go: the program ends.
    void onUnload() override { PostQuitMessage(0); }

private:
    IPicture* picture_;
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

bool showPreview(int32_t parentHandle) {
    HWND pane = reinterpret_cast<HWND>(static_cast<intptr_t>(parentHandle));
    // The desktop is no pane: it never goes away, so nothing would end a preview made its child.
    if (!parentHandle || !IsWindow(pane) || pane == GetDesktopWindow()) return false;

    OleInitialize(nullptr);
    static PreviewForm preview;  // lives until the program ends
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
    return true;
}
