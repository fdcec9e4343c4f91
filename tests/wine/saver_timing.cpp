// Measures real saver runs from outside, as a user sees them: from starting
// `テセラリウム.scr /s` to the renderer's first frame on screen, and from a key press to both
// programs gone. Several runs, one after another; each figure is printed once, as the median
// over the runs, and the key press's figures also run by run (…_each). "running" is printed (and
// flushed) while the first run is under way, so that a caller can measure the front end's
// processor time from outside (Wine does not report another process's times); that run lasts
// the given seconds, the later ones only a few.
//   saver_timing [first run's seconds] [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

using namespace harness;

namespace {

constexpr DWORD kLaterRunMilliseconds = 3000;  // the trails fill in before the key press
constexpr DWORD kRendererWindowTimeoutMs = 20000;  // start to the renderer's window
constexpr double kEndTimeoutSeconds = 10;             // s, key press to both programs gone

double secondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// True once the middle of the screen shows something other than black: a frame was presented.
bool screenShowsAFrame() {
    HDC screen = GetDC(nullptr);
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    bool lit = false;
    for (int y = height / 4; y < height * 3 / 4 && !lit; y += 8)
        for (int x = width / 4; x < width * 3 / 4 && !lit; x += 8) lit = (GetPixel(screen, x, y) & 0xFFFFFF) != 0;
    ReleaseDC(nullptr, screen);
    return lit;
}

// Milliseconds of one run's moments; -1 where the moment never came.
struct Run {
    double trivialProgram = -1;
    double rendererWindow = -1, firstFrame = -1;
    double rendererHidden = -1, rendererWindowGone = -1, bothGone = -1;
};

// The yardstick: how long Wine takes to start and end a program that does nothing.
double timeTrivialProgram() {
    Process trivial;
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    std::string path = ownFolder() + "trivial_program.exe";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &trivial.info))
        return -1;
    trivial.started = true;
    return trivial.waitForExit(20000) == kStillRunning ? -1 : secondsSince(start) * 1000;
}

// One saver run: start it, wait for its first frame, let it run, press a key and time its end.
// What went wrong, or nullptr.
const char* timeOneRun(const std::string& folder, DWORD runMilliseconds, bool announce, Run& run) {
    run.trivialProgram = timeTrivialProgram();
    // The first frame is seen as the screen lighting up, so a run starts on a dark screen.
    for (int i = 0; i < 500 && screenShowsAFrame(); ++i) Sleep(10);
    if (screenShowsAFrame()) return "the screen was not dark before the start";

    Process frontEnd;
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!startFrontEnd(frontEnd, folder, "/s")) return "the front end could not be started";
    HWND renderer = waitForWindowTitled(kRunningTitle, kRendererWindowTimeoutMs);
    run.rendererWindow = secondsSince(start) * 1000;
    while (!screenShowsAFrame() && secondsSince(start) < 20) Sleep(1);
    run.firstFrame = secondsSince(start) * 1000;
    if (!renderer) return "no renderer window came";
    // The renderer's process, so that the next run starts only once this one is wholly gone.
    DWORD rendererId = 0;
    GetWindowThreadProcessId(renderer, &rendererId);
    HANDLE rendererProcess = OpenProcess(SYNCHRONIZE, FALSE, rendererId);

    if (announce) {
        std::printf("running %lu s\n", runMilliseconds / 1000);
        std::fflush(stdout);
    }
    Sleep(runMilliseconds);

    LARGE_INTEGER keyAt;
    QueryPerformanceCounter(&keyAt);
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_SPACE;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    while (secondsSince(keyAt) < kEndTimeoutSeconds) {
        if (run.rendererHidden < 0 && !IsWindowVisible(renderer)) run.rendererHidden = secondsSince(keyAt) * 1000;
        if (run.rendererWindowGone < 0 && !FindWindowA(nullptr, kRunningTitle))
            run.rendererWindowGone = secondsSince(keyAt) * 1000;
        if (frontEnd.waitForExit(0) >= 0) break;
        Sleep(1);
    }
    run.bothGone = secondsSince(keyAt) * 1000;
    bool frontEndEnded = frontEnd.waitForExit(0) >= 0;
    if (rendererProcess) {
        WaitForSingleObject(rendererProcess, 10000);
        CloseHandle(rendererProcess);
    }
    return frontEndEnded ? nullptr : "the front end did not end after the key press";
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printMedian(const char* key, const std::vector<Run>& runs, double Run::*moment) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*moment);
    std::printf("%s %.0f\n", key, median(values));
}

void printEach(const char* key, const std::vector<Run>& runs, double Run::*moment) {
    std::printf("%s", key);
    for (const Run& run : runs) std::printf(" %.0f", run.*moment);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int firstRunSeconds = argc > 1 ? std::atoi(argv[1]) : 30;
    int runCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::string folder = makeSaverFolder("timing", RendererKind::kReal);
    moveCursorTo(10, 10);

    std::vector<Run> runs;
    for (int i = 0; i < runCount; ++i) {
        Run run;
        DWORD runMilliseconds = i == 0 ? DWORD(firstRunSeconds) * 1000 : kLaterRunMilliseconds;
        if (const char* failure = timeOneRun(folder, runMilliseconds, i == 0, run)) {
            std::fprintf(stderr, "saver_timing: run %d of %d: %s\n", i + 1, runCount, failure);
            return 1;
        }
        runs.push_back(run);
    }

    std::printf("runs %zu\n", runs.size());
    printMedian("trivial_program_start_to_end_ms", runs, &Run::trivialProgram);
    printMedian("startup_to_renderer_window_ms", runs, &Run::rendererWindow);
    printMedian("startup_to_first_frame_ms", runs, &Run::firstFrame);
    printMedian("key_to_renderer_hidden_ms", runs, &Run::rendererHidden);
    printMedian("key_to_renderer_window_gone_ms", runs, &Run::rendererWindowGone);
    printMedian("key_to_both_gone_ms", runs, &Run::bothGone);
    std::vector<double> windowToFrontEnd;
    for (const Run& run : runs) windowToFrontEnd.push_back(run.bothGone - run.rendererWindowGone);
    std::printf("renderer_window_gone_to_frontend_gone_ms %.0f\n", median(windowToFrontEnd));
    printEach("key_to_renderer_window_gone_ms_each", runs, &Run::rendererWindowGone);
    printEach("key_to_both_gone_ms_each", runs, &Run::bothGone);
    return 0;
}
