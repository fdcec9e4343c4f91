// The settings dialog's texts in each language; the window's title, the credit line and the
// settings file's names never change with the language.
#pragma once
#include "text_language.h"

struct DialogTexts {
    const wchar_t* sourceNone;   // the rows' labels: no music, the CD, a file
    const wchar_t* sourceCd;
    const wchar_t* sourceFile;
    const wchar_t* repeatLabel;  // beside the track box
    // The four buttons' stored layout: each caption with the dialog's font, code page 932.
    const char* buttonLayout;
    const wchar_t* pickerTitle;
    const wchar_t* pickerFilter;  // the file picker's one filter: its name, NUL, its patterns, NUL
};

const DialogTexts& dialogTexts(TextLanguage language);
