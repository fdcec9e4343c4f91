// The multimedia calls the music player makes, passed in by its owner: winmm for the program
// (music_platform_win32.h), a scripted stand-in in the native tests.
#pragma once
#include <cstdint>
#include <string>

class MusicPlatform {
public:
    virtual ~MusicPlatform() = default;
    // Sends one MCI command string; 0 or an MCI error code. The reply, at most
    // replyCapacity - 1 units and a NUL, goes into `reply`, which may be null with capacity 0.
    virtual uint32_t sendMciString(const std::u16string& command, char16_t* reply, unsigned replyCapacity) = 0;
    // The platform's text for an MCI error code, as a reply is given; false when it has none.
    virtual bool getMciErrorString(uint32_t code, char16_t* text, unsigned capacity) = 0;
    // The number of waveform output devices.
    virtual unsigned waveOutputDeviceCount() = 0;
    // Plays a wave file in the background (flags as the platform's: 1 async, 8 loop).
    virtual bool playSound(const std::u16string& file, uint32_t flags) = 0;
    // Stops the wave sound; harmless when nothing plays.
    virtual void stopSound() = 0;
};
