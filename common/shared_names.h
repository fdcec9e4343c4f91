// What the two programs, their resource scripts and the tests agree on: window titles, file
// names, resource numbers. UTF-8 text: TESSELLARIUM_WIDE(name) is its UTF-16 form for the W
// entry points and TESSELLARIUM_UTF16(name) the same for portable code; a C++ file compiled
// with -fexec-charset=CP932 gets code page 932 bytes from the plain name (what a program of
// the earlier build passes), and a resource script that says #pragma code_page(65001) gets
// the same text.
#pragma once

#define TESSELLARIUM_WIDE_(text) L##text
#define TESSELLARIUM_WIDE(text) TESSELLARIUM_WIDE_(text)
// The same UTF-16 text for portable code (std::u16string).
#define TESSELLARIUM_UTF16_(text) u##text
#define TESSELLARIUM_UTF16(text) TESSELLARIUM_UTF16_(text)

// The renderer's top-level window from its creation to its destruction; the front end's run
// form looks for exactly this title to know that the renderer runs.
#define TESSELLARIUM_RENDERER_TITLE "テセラリウムVC"
// The front end's single-instance titles: its hidden run form and its settings dialog.
#define TESSELLARIUM_RUN_FORM_TITLE "Tessellarium_Main"
#define TESSELLARIUM_SETTINGS_DIALOG_TITLE "<テセラリウム>"
// The product's name: the message box's caption and the saver's name in the system's list.
#define TESSELLARIUM_PROGRAM_TITLE "テセラリウム"

// The two programs, side by side in one folder.
#define TESSELLARIUM_RENDERER_FILE_NAME "テセラリウム.dll"
#define TESSELLARIUM_FRONT_END_FILE_NAME "テセラリウム.scr"

// The settings file: beside the front end, and in the user's own folder.
#define TESSELLARIUM_SETTINGS_FILE_NAME "テセラリウム.ini"
// The folder in the user's application data (%APPDATA%) that holds the user's own settings
// file, and the installer's folder under Program Files.
#define TESSELLARIUM_USER_FOLDER_NAME "Tessellarium"

// The renderer's class icon (32 x 32, 16 colours).
#define TESSELLARIUM_RENDERER_ICON 7002
