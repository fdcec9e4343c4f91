// The preview's cost, run by tools/benchmark: the front end's preview code in a pane of this
// program's own (a dialog with its pane, as the system's), nothing else running. Prints the time
// from the start of the preview to its first frame, "running" once the animation runs, then its
// frames over the run; tools/benchmark reads the processor use of this process meanwhile.
//   preview_benchmark WIDTH HEIGHT SECONDS [TAG]   (TAG only names the process)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "preview_win32.h"

namespace {

void pumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - (GetTickCount() - start), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: preview_benchmark WIDTH HEIGHT SECONDS [TAG]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]), seconds = std::atoi(argv[3]);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"BenchmarkDialog";
    RegisterClassW(&windowClass);
    HWND dialog = CreateWindowExW(0, L"BenchmarkDialog", L"dialog", WS_POPUP | WS_VISIBLE, 100, 100, width + 40,
                                  height + 40, nullptr, nullptr, windowClass.hInstance, nullptr);
    HWND pane = CreateWindowExW(0, L"BenchmarkDialog", L"pane", WS_CHILD | WS_VISIBLE, 20, 20, width, height, dialog,
                                nullptr, windowClass.hInstance, nullptr);
    pumpFor(300);

    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!showPreview(int32_t(reinterpret_cast<intptr_t>(pane))) || !previewAnimating()) {
        std::printf("no animation: OpenGL did not start\n");
        return 1;
    }
    while (previewFramesShown() == 0) {
        MSG message;
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
        DispatchMessageW(&message);
    }
    QueryPerformanceCounter(&now);
    std::printf("first_frame_ms %.1f\n", 1000.0 * double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    pumpFor(2000);  // the trails grow out of the middle
    const long before = previewFramesShown();
    std::printf("running\n");
    std::fflush(stdout);
    pumpFor(DWORD(seconds) * 1000);
    std::printf("fps %.1f\n", double(previewFramesShown() - before) / seconds);
    DestroyWindow(dialog);
    return 0;
}
