// The front end's start: reads the screen-saver switch and does exactly one thing: the
// preview, the settings dialog, a saver run, or nothing.
#include "startup_win32.h"

#include <windows.h>

#include "command_line.h"
#include "form_win32.h"
#include "front_end.h"
#include "message_texts.h"
#include "preview_win32.h"
#include "process_win32.h"
#include "run_form_win32.h"
#include "settings_dialog_win32.h"
#include "settings_store.h"
#include "shared_names.h"

namespace {
constexpr wchar_t kRendererFileName[] = TESSELLARIUM_WIDE("\\" TESSELLARIUM_RENDERER_FILE_NAME);

// Set's action: the settings saved, or the user told where they could not be, over the dialog.
bool saveOrSay(const FrontEnd& frontEnd) {
    if (SaveSettings(frontEnd.music, frontEnd.folder)) return true;
    const std::wstring own = userSettingsFilePath();
    std::wstring text = std::wstring(kSettingsNotSavedHeading) + L"\r\n\r\n" + settingsFilePath(frontEnd.folder);
    if (!own.empty()) text += L"\r\n" + own;
    text += std::wstring(L"\r\n\r\n") + kSettingsNotSavedAdvice;
    showWarning(text, TESSELLARIUM_WIDE(TESSELLARIUM_PROGRAM_TITLE));
    return false;
}

// The cursor comes back in mode 'S' before the program ends: hidden, it would stay hidden.
[[noreturn]] void endSaverRun(FrontEnd& frontEnd) {
    if (frontEnd.modeLetter == 'S') frontEnd.cursorState = ShowCursor(TRUE);
    endProgram();
}
}  // namespace

int runFrontEnd(const char* commandLine) {
    static FrontEnd frontEnd{};

    // One saver run or settings dialog at a time; both titles are looked up.
    bool runGoing = FindWindowW(nullptr, TESSELLARIUM_WIDE(TESSELLARIUM_RUN_FORM_TITLE)) != nullptr;
    bool dialogOpen = FindWindowW(nullptr, TESSELLARIUM_WIDE(TESSELLARIUM_SETTINGS_DIALOG_TITLE)) != nullptr;
    if (runGoing || dialogOpen) return 0;

    frontEnd.arguments = argumentString(commandLine);
    frontEnd.modeLetter = modeLetter(frontEnd.arguments);
    frontEnd.folder = programFolder();

    if (frontEnd.modeLetter == 'P') {
        if (!showPreview(previewParentHandle(frontEnd.arguments))) return 0;
        return runMessageLoop();
    }

    LoadSettings(frontEnd.music, frontEnd.folder);
    if (!FileExists(frontEnd.folder + kRendererFileName)) {
        showMessage(kMissingRendererMessage, TESSELLARIUM_WIDE(TESSELLARIUM_PROGRAM_TITLE));
        endProgram();
    }
    if (frontEnd.modeLetter == 'C') {
        showSettingsDialog(frontEnd.music, frontEnd.startX, frontEnd.startY,
                           [] { return saveOrSay(frontEnd); });
        endProgram();
    }
    if (!frontEnd.arguments.empty() && frontEnd.modeLetter != 'S') endProgram();

    if (frontEnd.modeLetter == 'S') frontEnd.cursorState = ShowCursor(FALSE);
    static RunForm runForm(frontEnd);
    // Without its form nothing would watch the renderer or ever end the program.
    if (!runForm.loadHidden()) endSaverRun(frontEnd);
    return runMessageLoop();
}
