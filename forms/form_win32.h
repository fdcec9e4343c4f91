// The front end's forms on Win32: top-level windows loaded hidden and shown modally or not, with
// window timers on the message loop; the settings dialog and the run form are such forms.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>

// A top-level window with load, unload, timer and paint handlers. Load creates the window
// hidden and runs onLoad before returning; unload runs onUnload, then destroys the window.
class Form {
public:
    virtual ~Form();
    HWND window() const { return window_; }
    bool loaded() const { return window_ != nullptr; }

    bool load(const wchar_t* caption, DWORD style, DWORD extendedStyle, RECT bounds, HWND parent = nullptr);
    // Shows the form and returns once it has been unloaded; timers keep running meanwhile.
    void showModal();
    void showModeless();
    void unload();

    // Adds periodic timer `id`, or replaces its interval and state: while enabled, onTimer(id)
    // runs every interval from the message loop. Interval and enabled state can change at any
    // time, also from the timer's own tick.
    void addTimer(int id, unsigned intervalMilliseconds, bool enabled);
    void enableTimer(int id, bool enabled);
    bool timerEnabled(int id) const;

protected:
    virtual void onLoad() {}
    virtual void onUnload() {}
    virtual void onTimer(int) {}
    // The form's one paint routine: for WM_PAINT, and for WM_PRINTCLIENT from a transparent
    // child that shows the form through itself.
    virtual void onPaint(HDC) {}
    // Any other message; return true with `result` set when handled.
    virtual bool onMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

private:
    struct Timer {
        unsigned interval;
        bool enabled;
    };
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    bool unloading_ = false;
    std::map<int, Timer> timers_;
};

// Pumps messages until the thread's quit message; its exit code.
int runMessageLoop();

// The screen's pixels per inch across and down: 96 at 100 % scaling, 120, 144 and 192 at 125,
// 150 and 200 %. A twip is 1/1440 inch, so 15 twips a pixel at 96 and 7.5 at 192.
struct ScreenResolution {
    int dpiX = 96, dpiY = 96;
    // Twips to whole pixels, rounded down (twips of 0 or more).
    int pixelsAcross(int twips) const { return int(int64_t(twips) * dpiX / 1440); }
    int pixelsDown(int twips) const { return int(int64_t(twips) * dpiY / 1440); }
    // Pixels to whole twips, rounded up, so that they convert back to as many pixels.
    int twipsAcross(int pixels) const { return int((int64_t(pixels) * 1440 + dpiX - 1) / dpiX); }
    int twipsDown(int pixels) const { return int((int64_t(pixels) * 1440 + dpiY - 1) / dpiY); }
};
// The screen's resolution now (96 where the system reports none).
ScreenResolution readScreenResolution();
