// The front end's program-wide state: one instance, owned by the entry point and handed to
// the form that runs.
#pragma once
#include <string>

#include "music_settings.h"

struct FrontEnd {
    std::u16string arguments;  // the command-line text after the program's name
    char16_t modeLetter;       // 'S', 'C', 'P', another character, or 0
    std::u16string folder;     // the program's folder, without a trailing backslash
    MusicSettings music;
};

// The renderer's file beside the front end.
std::u16string rendererPath(const FrontEnd& frontEnd);
