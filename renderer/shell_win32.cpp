// The renderer's process: the saver window over every monitor, its message loop, its input
// rules and the password check.
#include "shell_win32.h"

#include <ctime>
#include <vector>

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

// Everything the saver window owns, reached from the window itself.
struct SaverWindow {
    SaverInputState input;
    SceneParameters parameters;
    uint32_t seed;              // the primary monitor's; the others' derive from it
    GlSurface surface;
    std::vector<Scene> scenes;  // one a monitor, the primary's first
};

BOOL CALLBACK noteMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<MonitorInfo>*>(found)->push_back(
            {{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

// The monitors of the desktop, in desktop pixels; the primary screen alone if the system
// lists none.
std::vector<MonitorInfo> desktopMonitors() {
    std::vector<MonitorInfo> monitors;
    EnumDisplayMonitors(nullptr, nullptr, noteMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (desktopBounds(monitors).width() <= 0)
        monitors = {{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true}};
    return monitors;
}

// Where `window` stands on the desktop.
DesktopRect windowArea(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// Gives every monitor of `monitors` a scene in a window covering `bounds`: scenes already
// running keep their animation and move to their monitor's new place (the primary's stays the
// primary's), monitors that are new get a scene of their own, and scenes left over end.
void layOutScenes(SaverWindow& saver, const std::vector<MonitorInfo>& monitors, const DesktopRect& bounds) {
    std::vector<MonitorViewport> viewports = layOutMonitors(monitors, bounds);
    while (saver.scenes.size() > viewports.size()) {
        tearDownScene(saver.scenes.back());
        saver.scenes.pop_back();
    }
    for (size_t index = 0; index < viewports.size(); ++index) {
        if (index < saver.scenes.size()) {
            placeScene(saver.scenes[index], viewports[index]);
            continue;
        }
        saver.scenes.emplace_back();
        setUpScene(saver.scenes.back(), viewports[index], saver.parameters,
                   monitorSeed(saver.seed, int(index)));
    }
}

void drawAndPresentFrame(SaverWindow& saver) {
    for (Scene& scene : saver.scenes) drawFrame(scene);
    presentFrame(saver.surface);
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
    layOutScenes(saver, desktopMonitors(), windowArea(window));
    saver.input.sceneReady = true;
}

void onDestroy(SaverWindow& saver, HWND window) {
    PostQuitMessage(0);
    saver.input.sceneReady = false;
    while (!saver.scenes.empty()) {
        tearDownScene(saver.scenes.back());
        saver.scenes.pop_back();
    }
    tearDownSurface(saver.surface, window);
}

// A monitor came or went, or one changed its resolution: the window covers the desktop as it
// now is, and every monitor has its scene again.
void onDisplayChange(SaverWindow& saver, HWND window) {
    if (!saver.input.sceneReady) return;
    std::vector<MonitorInfo> monitors = desktopMonitors();
    DesktopRect bounds = desktopBounds(monitors);
    SetWindowPos(window, HWND_TOPMOST, int(bounds.left), int(bounds.top), int(bounds.width()),
                 int(bounds.height()), SWP_NOACTIVATE);
    layOutScenes(saver, monitors, windowArea(window));
    clearSurface(saver.surface);
}

// Returns true when the default handling may close the window.
bool onClose(SaverWindow& saver, HWND window) {
    if (!closeRequestCounts(saver.input)) return false;
    if (checkSaverPassword(saver, window)) return true;
    // Refused: the mouse has to move beyond the threshold again from here.
    saver.input.lastCursorPos = cursorPosition();
    return false;
}

void onUserInput(SaverWindow& saver, HWND window) {
    noteUserInput(saver.input);
    postCloseRequest(window);
}

void onMouseMove(SaverWindow& saver, HWND window) {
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
        onDisplayChange(saver, window);
        break;
    case WM_SYSCOMMAND:
        if (isSwallowedSysCommand(wParam)) return 0;
        break;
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

// Frames at most 60 a second while the scene is ready and no password dialog is up; messages
// at once.
int runMessageLoop(SaverWindow& saver) {
    return runPacedMessageLoop([&] { return mayDrawFrame(saver.input); },
                               [&] { drawAndPresentFrame(saver); });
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
