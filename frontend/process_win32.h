// The front end's process services: its folder, its one message box, starting
// a program, ending.
#pragma once
#include <string>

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
bool startProgram(const std::wstring& path, int showMode);
