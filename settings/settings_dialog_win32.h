// The settings dialog, in which the music source, the CD track and the sound file are chosen.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "music_settings.h"

// Shows the dialog modally, without an owner window, editing `music` in place; returns once it
// has closed. It zooms open from the pointer and records that point in startX, startY (screen
// pixels), and zooms closed to it. Set runs `save` with the values chosen, then closes; when
// `save` reports failure the dialog stays open.
void showSettingsDialog(MusicSettings& music, int16_t& startX, int16_t& startY,
                        const std::function<bool()>& save);

// The form of a chosen sound file's path that the settings file can hold: code page 932 bytes
// of at most 255 (what is read back), the path itself or else its short 8.3 form, which opens
// the same file; nothing when neither fits, and the setting is then kept as it was.
std::optional<std::string> storableSoundPath(const std::wstring& path);
