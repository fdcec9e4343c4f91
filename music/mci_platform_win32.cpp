// The music player's multimedia calls on winmm, through the W entry points: the player's MCI
// strings and file names are code page 932, converted here whatever the system's code page.
#include <windows.h>
#include <mmsystem.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp932_text.h"
#include "mci_platform.h"
#include "wide_text_win32.h"

namespace {

// A reply or error text into the player's code page 932 buffer of `capacity` bytes: as much
// as fits before the closing NUL, never half a character.
void copyReply(const std::wstring& text, char* buffer, unsigned capacity) {
    if (!buffer || capacity == 0) return;
    std::string bytes = cp932FromWideLossy(text);
    size_t fits = 0;
    while (fits < bytes.size()) {
        const size_t next = nextCharacter(bytes, fits);
        if (next >= capacity) break;  // the NUL needs the last byte
        fits = next;
    }
    std::memcpy(buffer, bytes.data(), fits);
    buffer[fits] = '\0';
}

}  // namespace

uint32_t sendMciString(const char* command, char* reply, unsigned replyCapacity) {
    // No callback window: commands are sent without "notify", nothing is posted back.
    std::vector<wchar_t> wideReply(replyCapacity ? replyCapacity : 1, L'\0');
    const uint32_t code = mciSendStringW(wideFromCp932(command).c_str(), reply ? wideReply.data() : nullptr,
                                         reply ? replyCapacity : 0, nullptr);
    copyReply(wideReply.data(), reply, replyCapacity);
    return code;
}

bool getMciErrorString(uint32_t code, char* text, unsigned capacity) {
    std::vector<wchar_t> wideText(capacity ? capacity : 1, L'\0');
    if (!mciGetErrorStringW(code, wideText.data(), capacity)) return false;
    copyReply(wideText.data(), text, capacity);
    return true;
}

unsigned waveOutputDeviceCount() {
    return waveOutGetNumDevs();
}

bool playSound(const char* name, uint32_t flags) {
    if (!name) return PlaySoundW(nullptr, nullptr, flags) != FALSE;
    // Some systems' wave playback opens the file through the ANSI code page (Wine's does), which
    // cannot name a Japanese path on a Western system: the short form of the path, plain ASCII
    // where the volume keeps such names, opens the same file everywhere.
    const std::wstring path = wideFromCp932(name);
    return PlaySoundW(shortPathOf(path).value_or(path).c_str(), nullptr, flags) != FALSE;
}
