// The front end's start: reads the screen-saver switch and does exactly one thing: the
// preview, the settings dialog, a saver run, or nothing.
#pragma once

// Runs the front end for the whole command line `commandLine` (program name first); returns the
// process's exit code, or ends the process itself.
int runFrontEnd(const char16_t* commandLine);
