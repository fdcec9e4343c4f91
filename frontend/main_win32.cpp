// Entry point of テセラリウム.scr.
#include <windows.h>

#include "startup_win32.h"

// Not the run time's argument pointer: it takes the name's code page 932 bytes for blanks.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runFrontEnd(GetCommandLineA()); }
