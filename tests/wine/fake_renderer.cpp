// A stand-in for the renderer, for the front end's tests: it names its window as the renderer
// does, but only after the delay that fake-renderer.txt beside it gives ("delay 4000"), or
// never ("never"), or it dies of an access violation at once ("crash"). It ends on a key, a
// click or WM_CLOSE. "hang" shows the window and then never takes another message; "slow-exit
// 1500" ends that long after its window has gone, and only then writes fake-renderer-ended.txt
// beside it (a renderer still on its way out when its window is gone); "slow 1000" takes
// that long over each message, as a renderer whose frames take a second. It first writes the
// command line it was given, in the system's code page, to fake-renderer-command-line.txt
// beside it.
#include <windows.h>

#include "shared_names.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string folder = std::string(path).substr(0, std::string(path).find_last_of('\\') + 1);
    const std::string settings = folder + "fake-renderer.txt";
    if (FILE* file = std::fopen((folder + "fake-renderer-command-line.txt").c_str(), "wb")) {
        char commandLine[4096] = {};
        WideCharToMultiByte(CP_ACP, 0, GetCommandLineW(), -1, commandLine, sizeof commandLine, nullptr, nullptr);
        std::fputs(commandLine, file);
        std::fclose(file);
    }
    char word[32] = {};
    unsigned delay = 0;
    if (FILE* file = std::fopen(settings.c_str(), "r")) {
        if (std::fscanf(file, "%31s %u", word, &delay) < 1) word[0] = 0;
        std::fclose(file);
    }
    if (std::strcmp(word, "crash") == 0) {
        // Dies with the exception's code, as with error reporting off: no debugger dialog
        // stays behind holding the process.
        SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
        volatile uintptr_t address = 16;  // in the first page, which is never mapped
        *reinterpret_cast<volatile int*>(address) = 1;
        return 0;
    }
    if (std::strcmp(word, "never") == 0) {
        Sleep(INFINITE);
        return 0;
    }
    if (std::strcmp(word, "slow-exit") != 0 && std::strcmp(word, "slow") != 0) Sleep(delay);

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "FakeRenderer";
    RegisterClassA(&windowClass);
    CreateWindowExA(0, "FakeRenderer", TESSELLARIUM_RENDERER_TITLE, WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr,
                    instance, nullptr);
    MSG message;
    if (std::strcmp(word, "hang") == 0) {
        PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);  // the window is shown and found: then nothing
        Sleep(INFINITE);
    }
    if (std::strcmp(word, "slow") == 0) {
        // Every waiting message, then a "frame" that takes `delay` ms, as the renderer's loop.
        for (;;) {
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) return 0;
                DispatchMessageA(&message);
            }
            Sleep(delay);
        }
    }
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    if (std::strcmp(word, "slow-exit") == 0) {
        Sleep(delay);
        if (FILE* file = std::fopen((settings.substr(0, settings.find_last_of('\\') + 1) + "fake-renderer-ended.txt").c_str(), "w"))
            std::fclose(file);
    }
    return 0;
}
