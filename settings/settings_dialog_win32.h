// The settings dialog, in which the music source, the CD track and the sound file are chosen.
#pragma once
#include <cstdint>
#include <functional>

#include "music_settings.h"

// Shows the dialog modally, without an owner window, editing `music` in place; returns once it
// has closed. It zooms open from the pointer and records that point in startX, startY (screen
// pixels), and zooms closed to it. Set runs `save` with the values chosen, then closes.
void showSettingsDialog(MusicSettings& music, int16_t& startX, int16_t& startY,
                        const std::function<void()>& save);
