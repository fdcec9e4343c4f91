// The front end's process services: its folder, its one message box, starting
// a program, ending.
#pragma once
#include <string>

struct HWND__;  // a window, as windows.h names it

// Stops the program at once; no further handler runs.
[[noreturn]] void endProgram();

// The program's folder, without a trailing backslash.
std::u16string programFolder();
// A text with an OK button only and no icon; returns when closed.
void showMessage(const std::wstring& text, const std::wstring& caption);
// A warning owned by the thread's active window, which cannot be used until it is dismissed.
void showWarning(const std::wstring& text, const std::wstring& caption);
// Starts exactly the program file at `path`, with no arguments and a show mode, and keeps no
// handle of it. Its command line is the path alone, quoted, so that neither the system's search
// for a program nor the program itself takes a part of a path with spaces for something else.
// It starts on this program's own desktop, inside the started-programs job (below).
bool startProgram(const std::wstring& path, int showMode);

// The started-programs job: every program startProgram starts is put into it before it runs its
// first instruction, and the system ends them all once this program's handle of the job closes,
// however this program ends (its own end, a crash, being killed). The job's handle is the only
// one kept: none of a started process or thread.
//
// Waits up to `milliseconds` until no started program runs any more; true when none does.
bool awaitStartedPrograms(unsigned milliseconds);
// Ends every started program at once, with `exitCode`.
void endStartedPrograms(unsigned exitCode);
// Ends the process that owns `window` at once, with `exitCode` (a hung window's, which no
// message can end); true once it is asked to end.
bool endProcessOf(HWND__* window, unsigned exitCode);
