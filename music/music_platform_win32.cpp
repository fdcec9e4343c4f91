// The music player's multimedia calls on winmm, through the W entry points: the player's
// UTF-16 command strings and file names go to the system as they are.
#include "music_platform_win32.h"

#include <windows.h>
#include <mmsystem.h>

#include "wide_text_win32.h"

uint32_t WinmmMusicPlatform::sendMciString(const std::u16string& command, char16_t* reply, unsigned replyCapacity) {
    // No callback window: commands are sent without "notify", nothing is posted back.
    return mciSendStringW(wideOf(command).c_str(), reinterpret_cast<wchar_t*>(reply), reply ? replyCapacity : 0,
                          nullptr);
}

bool WinmmMusicPlatform::getMciErrorString(uint32_t code, char16_t* text, unsigned capacity) {
    return mciGetErrorStringW(code, reinterpret_cast<wchar_t*>(text), capacity) != FALSE;
}

unsigned WinmmMusicPlatform::waveOutputDeviceCount() { return waveOutGetNumDevs(); }

bool WinmmMusicPlatform::playSound(const std::u16string& file, uint32_t flags) {
    // Some systems' wave playback opens the file through the ANSI code page (Wine's does), which
    // cannot name a Japanese path on a Western system: the short form of the path, plain ASCII
    // where the volume keeps such names, opens the same file everywhere.
    const std::wstring path = wideOf(file);
    return PlaySoundW(shortPathOf(path).value_or(path).c_str(), nullptr, flags) != FALSE;
}

void WinmmMusicPlatform::stopSound() { PlaySoundW(nullptr, nullptr, 0); }
