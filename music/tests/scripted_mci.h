// A scripted music platform for the native tests: answers from a script, records every call.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "music_platform.h"

struct MciAnswer {
    uint32_t code = 0;
    std::u16string reply;  // written into the reply buffer (with a NUL) whatever the code
};

struct MciCall {
    std::u16string command;
    unsigned capacity;
    bool hasBuffer;
    bool bufferWasClear;  // the first `capacity` units were all NUL when the call came
};

struct ErrorTextCall {
    uint32_t code;
    unsigned capacity;
    bool bufferWasClear;
};

struct SoundCall {
    std::optional<std::u16string> file;  // nothing when the sound was stopped
    uint32_t flags;
};

class ScriptedMci : public MusicPlatform {
public:
    std::deque<MciAnswer> queued;                  // taken one per command, before `answers`
    std::map<std::u16string, MciAnswer> answers;   // by exact command; others answer 0, ""
    std::map<uint32_t, std::u16string> errorTexts; // codes without one make the lookup fail
    unsigned waveDevices = 0;

    std::vector<MciCall> calls;
    std::vector<ErrorTextCall> errorTextCalls;
    std::vector<SoundCall> sounds;

    std::vector<std::u16string> commands() const;

    uint32_t sendMciString(const std::u16string& command, char16_t* reply, unsigned replyCapacity) override;
    bool getMciErrorString(uint32_t code, char16_t* text, unsigned capacity) override;
    unsigned waveOutputDeviceCount() override { return waveDevices; }
    bool playSound(const std::u16string& file, uint32_t flags) override;
    void stopSound() override;
};
