// The preview's cost, run by tools/benchmark: the front end's preview code in a pane of this
// program's own (a dialog with its pane, as the system's), nothing else running. Prints the time
// from the start of the preview to its first frame, "running" once the animation runs, then its
// frames over the run; tools/benchmark reads the processor use of this process meanwhile. With
// --frames, it saves the frames of the run's first 3 s (read back before each is presented, as
// Wine shows nothing of OpenGL in a child window) as binary PPMs in FOLDER, for tools/make-pictures.
//   preview_benchmark WIDTH HEIGHT SECONDS [TAG] [--frames FOLDER]   (TAG only names the process)
#include <windows.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Writes the frame being drawn to `folder`\NNN.ppm, rows top first.
void saveFrame(const Scene& scene, const std::string& folder, int number) {
    const Viewport& v = scene.viewport;
    std::vector<unsigned char> rows(size_t(v.width) * v.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(v.x, v.y, v.width, v.height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    char name[16];
    std::snprintf(name, sizeof name, "\\%03d.ppm", number);
    FILE* file = std::fopen((folder + name).c_str(), "wb");
    if (!file) return;
    std::fprintf(file, "P6\n%d %d\n255\n", v.width, v.height);
    for (int y = v.height - 1; y >= 0; --y) std::fwrite(&rows[size_t(y) * v.width * 3], 1, size_t(v.width) * 3, file);
    std::fclose(file);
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
    std::string framesFolder;
    for (int i = 4; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) framesFolder = argv[i + 1];
    bool saving = false;
    int saved = 0;
    if (!framesFolder.empty())
        watchPreviewFrames([&](const Scene& scene) {
            if (saving && saved < 3 * 15) saveFrame(scene, framesFolder, saved++);
        });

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
    saving = true;
    pumpFor(DWORD(seconds) * 1000);
    std::printf("fps %.1f\n", double(previewFramesShown() - before) / seconds);
    DestroyWindow(dialog);
    return 0;
}
