// The music player's multimedia calls on winmm, through the W entry points.
#pragma once
#include "music_platform.h"

class WinmmMusicPlatform : public MusicPlatform {
public:
    uint32_t sendMciString(const std::u16string& command, char16_t* reply, unsigned replyCapacity) override;
    bool getMciErrorString(uint32_t code, char16_t* text, unsigned capacity) override;
    unsigned waveOutputDeviceCount() override;
    bool playSound(const std::u16string& file, uint32_t flags) override;
    void stopSound() override;
};
