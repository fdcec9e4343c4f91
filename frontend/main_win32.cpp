// Entry point of テセラリウム.scr.
#include <windows.h>

#include "startup_win32.h"

// Not the run time's argument pointer: it is in the system's code page, and it takes the bytes of
// a name with Japanese characters for blanks.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return runFrontEnd(reinterpret_cast<const char16_t*>(GetCommandLineW()));
}
