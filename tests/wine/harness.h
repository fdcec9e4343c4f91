// Test-side helpers for driving the real programs under Wine: start them in folders of their
// own, find their windows, give them real input, wait for them to end.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "gdi_image.h"
#include "real_input.h"
#include "shared_names.h"

namespace harness {

// How long a test waits, in milliseconds, for
constexpr DWORD kWindowTimeoutMs = 15000;       // a program's window (a first start in a new prefix is slow)
constexpr DWORD kQuickEndMs = 3000;             // a front end that has nothing to do to end
constexpr DWORD kFrontEndEndTimeoutMs = 8000;   // a front end to end, Wine's 2 s wait for an absent window manager included
constexpr DWORD kRendererEndTimeoutMs = 5000;   // the renderer to end once its run is over

constexpr char kRendererFileName[] = TESSELLARIUM_RENDERER_FILE_NAME;
constexpr char kRunningTitle[] = TESSELLARIUM_RENDERER_TITLE;

// The folder this test program lies in, with a trailing backslash: as code page 932 bytes, and
// as the system names it.
std::string ownFolder();
std::wstring ownFolderWide();

// A process's exit code, wide enough that every DWORD code stays apart from kStillRunning.
using ExitCode = long long;
constexpr ExitCode kStillRunning = -1;

struct Process {
    PROCESS_INFORMATION info{};
    bool started = false;
    ~Process();
    // Waits up to `milliseconds` for the process to end; its exit code (0 to 0xFFFFFFFF), or
    // kStillRunning if it has not ended.
    ExitCode waitForExit(DWORD milliseconds);
};

// Starts `folder`\テセラリウム.dll with the given argument text after its path, as the front
// end does (show mode 1).
bool startRenderer(Process& process, const std::string& arguments = "",
                   const std::string& folder = ownFolder());

// Waits up to `milliseconds` for a top-level window with exactly this code page 932 title.
HWND waitForWindowTitled(const char* title, DWORD milliseconds);

// Real input (real_input.h), each returning once the window under the cursor and the foreground
// window have handled it (awaitInputHandled).
void moveCursorTo(int x, int y);  // desktop pixels, on any monitor
void moveCursorBy(int dx, int dy);
void pressKey(WORD virtualKey);
void pressKeyWith(WORD modifier, WORD virtualKey);
void typeText(const std::string& characters);
void clickButton(DWORD downFlag, DWORD upFlag, DWORD data = 0);
void turnWheel(int delta);

// Returns once `window`'s thread has handled every message and input queued for it before the
// call, and whatever that posted in turn (a window of this thread: once its queue is pumped empty).
void awaitHandled(HWND window);

// Returns once the window under the cursor and the foreground window have handled every
// message and input queued for them before the call, and whatever that posted in turn (a
// window of this thread: once its queue is pumped empty).
void awaitInputHandled();

// A pause for what no condition shows: a program's drawing, a timer of its own.
void settle(DWORD milliseconds);

// Copies the renderer into a fresh folder of its own and returns that folder.
std::string copyRendererToNewFolder(const std::string& name);

// Copies the program at `from` to `to` once it is whole and not being written; false (and a
// line on stderr) if it never is within 20 s.
bool copyProgram(const std::string& from, const std::string& to);

// ---- the front end ----

constexpr char kFrontEndFileName[] = TESSELLARIUM_FRONT_END_FILE_NAME;
constexpr char kRunFormTitle[] = TESSELLARIUM_RUN_FORM_TITLE;
constexpr char kSettingsDialogTitle[] = TESSELLARIUM_SETTINGS_DIALOG_TITLE;

enum class RendererKind {
    kReal,          // the real renderer
    kFake,          // fake_renderer.exe under the renderer's name (see fake-renderer.txt)
    kNone,          // no renderer file at all
    kNotAProgram,   // a renderer file that is not a program
};

// The folder where a test's own folders go, with a trailing backslash: beside the test program
// unless TESSELLARIUM_WORK_FOLDER names another.
std::string workFolder();

// A fresh, empty folder named `name` and the running test case's name in workFolder() holding the front end and the
// chosen renderer; with a trailing backslash.
std::string makeSaverFolder(const std::string& name, RendererKind renderer);

// Starts `folder`\テセラリウム.scr with `arguments` after its path.
bool startFrontEnd(Process& process, const std::string& folder, const std::string& arguments);

// A whole file's bytes, or kNoFile when it cannot be opened; a std::string path is in the
// system's code page, as the A entry points take it.
constexpr char kNoFile[] = "(none)";
std::string readWholeFile(const std::wstring& path);
std::string readWholeFile(const std::string& path);
// Makes the file hold exactly `bytes`; false if it cannot be written.
bool writeWholeFile(const std::wstring& path, const std::string& bytes);
bool writeWholeFile(const std::string& path, const std::string& bytes);

// Waits up to `milliseconds` until no top-level window has this title; false if one still has.
bool waitForNoWindowTitled(const char* title, DWORD milliseconds);

// ---- settings files and the front end's windows ----

// The settings file's name, section and keys as the file holds them, code page 932 bytes
// written out here so that a wrong byte in the front end shows.
constexpr char kSettingsFileName[] = "\x83\x65\x83\x5A\x83\x89\x83\x8A\x83\x45\x83\x80.ini";  // テセラリウム.ini
constexpr char kSettingsSection[] = "Section";
constexpr char kBgmTypeKey[] = "\x42\x47\x4D\x8B\xE6\x95\xAA";             // BGM区分
constexpr char kBgmRepeatTrackKey[] = "\x42\x47\x4D\xD8\xCB\xDF\xB0\xC4";  // BGMﾘﾋﾟｰﾄ
constexpr char kBgmFileKey[] = "\x42\x47\x4D\xCC\xA7\xB2\xD9";             // BGMﾌｧｲﾙ

// The user's own settings folder, %APPDATA%\Tessellarium, and the file in it, as the front end
// should name them; "" when the system names no application-data folder.
std::wstring userSettingsFolder();
std::wstring userSettingsFilePath();

// A whole settings file: [Section] and the three keys with these values, CR LF lines.
std::string settingsText(const std::string& bgmType, const std::string& repeatTrack,
                         const std::string& bgmFile);

// Every top-level window of one process, hidden ones included.
std::vector<HWND> topLevelWindowsOf(DWORD processId);
std::string windowTitle(HWND window);
std::string windowClassName(HWND window);

// Kills the process that owns `window` and waits for it to go; false if it cannot be opened.
bool killProcessOf(HWND window, UINT exitCode);

// Ends whatever run, renderer or settings dialog a test left behind.
void endLeftoverFrontEnds();

// ---- screen scaling ----

// Programs started while it lives see the screen at `dpi` pixels per inch (the prefix's
// LogPixels, which a program reads when it starts); the prefix is back at 96 after it, for
// every other test that shares it. Every test program using the harness also sets 96 when it
// starts (and removes the user's own settings file), for a program killed while one lived.
class ScreenScaling {
public:
    explicit ScreenScaling(DWORD dpi);
    ~ScreenScaling();
    ScreenScaling(const ScreenScaling&) = delete;
    ScreenScaling& operator=(const ScreenScaling&) = delete;
    bool set() const { return set_; }

private:
    bool set_ = false;
};

// ---- faults from outside ----

// A left click at the middle of `window` on the screen, the pointer arriving over it first.
void clickCentreOf(HWND window);

// Deletes the file at `path` from the Unix side, behind Wine's back, as when the disc under it
// goes away: also a file that a program holds open without sharing deletion, which Windows
// refuses to delete. True once no file has that name.
bool removeBehindWine(const std::string& path);

}  // namespace harness
