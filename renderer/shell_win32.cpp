// The renderer's process: the saver window over every monitor, its message loop, its input
// rules and the password check.
#include "shell_win32.h"

#include <ctime>
#include <vector>

#include "display_power_win32.h"
#include "drawing_rest.h"
#include "saver_input.h"
#include "frame_loop_win32.h"
#include "frame_win32.h"
#include "shared_names.h"
#include "window_bridge_win32.h"

namespace {

constexpr wchar_t kClassName[] = L"WindowsScreenSaverClass";
constexpr wchar_t kCreationTitle[] = L"Screensaver";
// The front end looks for exactly this title (a front end of the earlier build, for its code
// page 932 bytes on a Japanese system).
constexpr wchar_t kRunningTitle[] = TESSELLARIUM_WIDE(TESSELLARIUM_RENDERER_TITLE);

// Not every system tells a window that the monitors changed (Wine does not): the saver looks
// for itself this often, ms.
constexpr UINT_PTR kMonitorCheckTimer = 1;
constexpr UINT kMonitorCheckInterval = 1000;

// Everything the saver window owns, reached from the window itself.
struct SaverWindow {
    SaverInputState input;
    SceneParameters parameters;
    uint32_t seed;              // the primary monitor's; the others' derive from it
    std::vector<DesktopMonitor> monitors;  // as the scenes are laid out
    GlSurface surface;
    std::vector<Scene> scenes;  // one a monitor, the primary's first
    DisplayWatch display;       // whether the display is off: then no frames
    display_power::Registrations displayNotifications;
};

// Where `window` stands on the desktop.
DesktopRect windowArea(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}


CursorPoint cursorPosition() {
    POINT p = {};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void postCloseRequest(HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }

using VerifyScreenSavePwdFunction = BOOL(WINAPI*)(HWND);

// Nonzero when the saver may close. Only Windows 95, 98 and ME ask for a password here; on
// the others the system takes care of it.
BOOL checkSaverPassword(SaverWindow& saver, HWND window) {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    if (version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS) return 1;

    HMODULE library = LoadLibraryW(L"PASSWORD.CPL");
    if (!library) return 1;
    auto verify = reinterpret_cast<VerifyScreenSavePwdFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "VerifyScreenSavePwd")));
    if (!verify) {
        FreeLibrary(library);
        return 1;
    }
    BOOL previousSetting = FALSE;  // receives the old value; not read
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, 1, &previousSetting, 0);
    saver.input.passwordDialogUp = true;
    BOOL mayLeave = verify(window);  // the system's modal password dialog
    saver.input.passwordDialogUp = false;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, 0, &previousSetting, 0);
    FreeLibrary(library);
    return mayLeave;
}

// ---- one handler per message ----

void onCreate(SaverWindow& saver, HWND window) {
    saver.input.lastCursorPos = cursorPosition();
    SetCursor(nullptr);
    saver.parameters = kSceneParameters;
    SetWindowTextW(window, kRunningTitle);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    saver.seed = uint32_t(time(nullptr));
    setUpSurface(saver.surface, window, saver.parameters);
    saver.monitors = desktopMonitors();
    layOutScenes(saver.scenes, layOutMonitors(saver.monitors, windowArea(window)), saver.parameters,
                 saver.seed);
    SetTimer(window, kMonitorCheckTimer, kMonitorCheckInterval, nullptr);
    saver.input.sceneReady = true;
    saver.displayNotifications = display_power::registerWindow(window);
}

void onDestroy(SaverWindow& saver, HWND window) {
    PostQuitMessage(0);
    display_power::unregisterWindow(saver.displayNotifications);
    saver.input.sceneReady = false;
    tearDownScenes(saver.scenes);
    tearDownSurface(saver.surface, window);
}

// When a monitor came or went, or one changed its resolution: the window covers the desktop as
// it now is, every monitor has its scene again, and the cursor's reference point is where the
// system has put the cursor. Returns whether the monitors had changed.
bool layOutAgainIfMonitorsChanged(SaverWindow& saver, HWND window) {
    if (!saver.input.sceneReady) return false;
    std::vector<DesktopMonitor> monitors = desktopMonitors();
    if (sameMonitors(monitors, saver.monitors)) return false;
    saver.monitors = monitors;
    noteMonitorsChanged(saver.input, cursorPosition());
    DesktopRect bounds = desktopBounds(monitors);
    SetWindowPos(window, HWND_TOPMOST, int(bounds.left), int(bounds.top), int(bounds.width()),
                 int(bounds.height()), SWP_NOACTIVATE);
    layOutScenes(saver.scenes, layOutMonitors(monitors, windowArea(window)), saver.parameters, saver.seed);
    clearSurface(saver.surface);
    return true;
}

// Returns true when the default handling may close the window.
bool onClose(SaverWindow& saver, HWND window) {
    if (!closeRequestCounts(saver.input)) return false;
    if (checkSaverPassword(saver, window)) return true;
    // Refused: the mouse has to move beyond the threshold again from here.
    saver.input.lastCursorPos = cursorPosition();
    return false;
}

// The display went off or came back (on or dimmed). Off: the loop stops drawing and only waits
// for messages, so input still ends the run at once. Back: the scene goes on from where it was;
// the frame schedule starts afresh, as after any pause, so no missed frames are made up.
void onPowerBroadcast(SaverWindow& saver, HWND window, WPARAM event, LPARAM data) {
    const auto reading = display_power::readingOf(event, data);
    if (!reading || !noteDisplayPower(saver.display, reading->first, reading->second)) return;
    // The loop may be waiting for a message; a sent one need not end that wait everywhere.
    if (!displayIsOff(saver.display)) PostMessageW(window, WM_NULL, 0, 0);
}

void onUserInput(SaverWindow& saver, HWND window) {
    noteUserInput(saver.input);
    postCloseRequest(window);
}

void onMouseMove(SaverWindow& saver, HWND window) {
    // A change of monitors moves the cursor (on Wine even when it stays on the primary): this
    // move, if it is to where the system put the cursor, is the system's, not the user's.
    layOutAgainIfMonitorsChanged(saver, window);
    if (noteMouseMove(saver.input, cursorPosition())) postCloseRequest(window);
}

LRESULT handleSaverMessage(SaverWindow& saver, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool inputCounts = !saver.input.passwordDialogUp;

    switch (message) {
    case WM_CREATE:
        onCreate(saver, window);
        break;
    case WM_DESTROY:
        onDestroy(saver, window);
        break;
    case WM_DISPLAYCHANGE:
        layOutAgainIfMonitorsChanged(saver, window);
        break;
    case WM_TIMER:
        if (wParam == kMonitorCheckTimer) layOutAgainIfMonitorsChanged(saver, window);
        break;
    case WM_SYSCOMMAND:
        if (isSwallowedSysCommand(wParam)) return 0;
        break;
    case WM_POWERBROADCAST:
        onPowerBroadcast(saver, window, wParam, lParam);
        return TRUE;
    case WM_CLOSE:
        if (!onClose(saver, window)) return 0;
        break;
    case WM_SHOWWINDOW:
        if (inputCounts && wParam) SetCursor(nullptr);
        break;
    case WM_ACTIVATEAPP:
        if (inputCounts && !wParam) onUserInput(saver, window);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (inputCounts) onUserInput(saver, window);
        break;
    case WM_SETCURSOR:
        if (inputCounts) {
            SetCursor(nullptr);
            return 1;
        }
        break;
    case WM_MOUSEMOVE:
        if (inputCounts) onMouseMove(saver, window);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Frames at most 60 a second while the scene is ready, no password dialog is up and the display
// is not off; messages at once.
int runMessageLoop(SaverWindow& saver) {
    return runPacedMessageLoop([&] { return drawsFrames(saver.input, saver.display); },
                               [&] { renderFrame(saver.scenes, saver.surface); });
}

}  // namespace

int runSaver(HINSTANCE instance) {
    WNDCLASSW windowClass = {};
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = window_bridge::procedure<SaverWindow, handleSaverMessage>;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(TESSELLARIUM_RENDERER_ICON));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;

    // The whole desktop: every monitor, also those left of or above the primary.
    DesktopRect bounds = desktopBounds(desktopMonitors());

    // A saver window still being created elsewhere takes precedence; this one steps aside.
    HWND other = FindWindowW(kClassName, kCreationTitle);
    if (other && IsWindow(other)) {
        SetForegroundWindow(other);
        return 0;
    }
    if (!RegisterClassW(&windowClass)) return 0;

    static SaverWindow saver;  // zero-initialised; lives as long as the process
    HWND window = CreateWindowExW(WS_EX_TOPMOST, kClassName, kCreationTitle,
                                  WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  int(bounds.left), int(bounds.top), int(bounds.width()),
                                  int(bounds.height()), nullptr, nullptr, instance, &saver);
    if (!window) return 0;
    SetForegroundWindow(window);
    return runMessageLoop(saver);
}
