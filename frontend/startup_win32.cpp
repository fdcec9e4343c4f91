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
#include "settings_files_win32.h"
#include "settings_store.h"
#include "shared_names.h"
#include "text_language_win32.h"
#include "wide_text_win32.h"

namespace {

// Set's action: the settings saved, or the user told where they could not be, over the dialog.
bool saveOrSay(SettingsStore& store, const MusicSettings& music) {
    if (store.SaveSettings(music)) return true;
    const std::u16string own = store.userSettingsFilePath();
    const TextLanguage language = userTextLanguage();
    std::u16string text = std::u16string(settingsNotSavedHeading(language)) + u"\r\n\r\n" + store.settingsFilePath();
    if (!own.empty()) text += u"\r\n" + own;
    text += std::u16string(u"\r\n\r\n") + settingsNotSavedAdvice(language);
    showWarning(wideOf(text), TESSELLARIUM_WIDE(TESSELLARIUM_PROGRAM_TITLE));
    return false;
}

}  // namespace

int runFrontEnd(const char16_t* commandLine) {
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

    static WindowsSettingsFiles files;
    static SettingsStore store(files, frontEnd.folder);
    store.LoadSettings(frontEnd.music);
    if (!store.FileExists(rendererPath(frontEnd))) {
        showMessage(wideOf(missingRendererMessage(userTextLanguage())),
                    TESSELLARIUM_WIDE(TESSELLARIUM_PROGRAM_TITLE));
        endProgram();
    }
    if (frontEnd.modeLetter == 'C') {
        showSettingsDialog(frontEnd.music, {[](const std::u16string& path) { return store.storableSoundPath(path); },
                                            [] { return saveOrSay(store, frontEnd.music); },
                                            [] {
                                                HIGHCONTRASTW contrast = {};
                                                contrast.cbSize = sizeof contrast;
                                                return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast,
                                                                             &contrast, 0) &&
                                                       (contrast.dwFlags & HCF_HIGHCONTRASTON);
                                            }});
        endProgram();
    }
    if (!frontEnd.arguments.empty() && frontEnd.modeLetter != 'S') endProgram();

    if (frontEnd.modeLetter == 'S') ShowCursor(FALSE);
    static RunForm runForm(frontEnd);
    // Without its form nothing would watch the renderer or ever end the program.
    if (!runForm.loadHidden()) endSaverRun(frontEnd);
    return runMessageLoop();
}
