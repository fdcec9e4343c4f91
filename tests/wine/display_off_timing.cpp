// A real saver run whose display goes off and comes back, for tools/benchmark to measure the
// renderer's processor use from outside in each phase (Wine does not report another process's
// times). It prints "phase before", "phase off", "phase after" and "phase end" (flushed) as
// each begins, with the tick count then (ms, the clock of Wine's +timestamp), each phase lasting
// the given seconds, then ends the run with a key.
//   display_off_timing [seconds a phase]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "display_power_request.h"
#include "harness.h"

using namespace harness;

namespace {
void announce(const char* line) {
    std::printf("%s %lu\n", line, static_cast<unsigned long>(GetTickCount()));
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    const DWORD phase = DWORD(argc > 1 ? std::atoi(argv[1]) : 10) * 1000;
    const std::string folder = makeSaverFolder("display-off-timing", RendererKind::kReal);
    Process frontEnd;
    moveCursorTo(100, 100);
    if (!startFrontEnd(frontEnd, folder, "/s")) return 1;
    HWND renderer = waitForWindowTitled(kRunningTitle, 20000);
    if (!renderer) return 2;
    settle(3000);  // past start-up
    DisplayPowerHook hook(renderer);
    if (!hook.installed()) return 3;
    announce("phase before");
    Sleep(phase);
    if (!hook.tell(DisplayNote::kOff)) return 4;
    announce("phase off");
    Sleep(phase);
    if (!hook.tell(DisplayNote::kOn)) return 5;
    announce("phase after");
    Sleep(phase);
    announce("phase end");
    pressKey(VK_SPACE);
    const long code = frontEnd.waitForExit(10000);
    announce(code == 0 ? "done" : "not ended");
    return code == 0 ? 0 : 6;
}
