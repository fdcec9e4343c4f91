// The settings dialog, in which the music source, the CD track and the sound file are chosen.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "music_settings.h"

// What the dialog asks of its owner, who knows the settings file.
struct SettingsDialogActions {
    // The form in which a chosen sound file is kept; nothing keeps the setting as it was.
    std::function<std::optional<std::u16string>(const std::u16string& path)> storableSoundPath;
    // Set: saves the values chosen; true when the dialog may close.
    std::function<bool()> save;
    // Whether the system's high contrast is on: asked when the dialog opens and whenever the
    // system's settings or colours change. None: never.
    std::function<bool()> highContrast;
};

// Shows the dialog modally, without an owner window, editing `music` in place; returns once it
// has closed. It zooms open from the pointer (or the screen's top-left corner when the pointer
// cannot be read) and zooms closed to the same point. Set runs `save` with the values chosen,
// then closes; when `save` reports failure the dialog stays open.
void showSettingsDialog(MusicSettings& music, const SettingsDialogActions& actions);
