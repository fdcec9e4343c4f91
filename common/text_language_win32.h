// The language of the programs' texts for this user: Japanese where the display language is
// Japanese, English everywhere else.
#pragma once
#include <windows.h>

#include "text_language.h"

inline TextLanguage userTextLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? TextLanguage::Japanese
                                                                      : TextLanguage::English;
}
