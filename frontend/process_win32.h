// The front end's process services: its folder, its one message box, starting a program, ending.
#pragma once
#include <string>

// Stops the program at once; no further handler runs.
[[noreturn]] void endProgram();

// The program's folder, without a trailing backslash.
std::string programFolder();
// A text with an OK button only and no icon; returns when closed.
void showMessage(const std::string& text, const std::string& caption);
// Starts a program from a whole command line with a show mode and keeps no handle of it.
bool startProcess(const std::string& commandLine, int showMode);
