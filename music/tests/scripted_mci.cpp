// The scripted music platform for the native tests.
#include "scripted_mci.h"

#include <algorithm>

namespace {

bool allNul(const char16_t* buffer, unsigned capacity) {
    return std::all_of(buffer, buffer + capacity, [](char16_t c) { return c == u'\0'; });
}

// Like MCI: at most capacity - 1 units and a NUL; the rest of the buffer is left alone.
void write(const std::u16string& text, char16_t* buffer, unsigned capacity) {
    // With no buffer or no room nothing is written, not even the NUL; returning here also keeps
    // capacity - 1 from wrapping for a capacity of 0.
    if (buffer == nullptr || capacity == 0) return;
    // Five units into a capacity of 4: three are copied and the NUL goes at index 3.
    const size_t n = std::min<size_t>(text.size(), capacity - 1);
    std::copy(text.begin(), text.begin() + n, buffer);
    buffer[n] = u'\0';
}

}  // namespace

std::vector<std::u16string> ScriptedMci::commands() const {
    std::vector<std::u16string> out;
    for (const MciCall& call : calls) out.push_back(call.command);
    return out;
}

uint32_t ScriptedMci::sendMciString(const std::u16string& command, char16_t* reply, unsigned replyCapacity) {
    const bool hasBuffer = reply != nullptr;
    // Recorded before anything is written, so bufferWasClear describes the buffer as the caller
    // passed it; a call without a buffer counts as clear.
    calls.push_back({command, replyCapacity, hasBuffer, !hasBuffer || allNul(reply, replyCapacity)});

    // Left at its defaults when nothing is scripted, so the call succeeds with code 0 and an empty
    // reply.
    MciAnswer answer;
    // A queued answer is used up even when the command also has an entry in answers.
    if (!queued.empty()) {
        answer = queued.front();
        queued.pop_front();
    } else if (auto found = answers.find(command); found != answers.end()) {
        answer = found->second;
    }
    write(answer.reply, reply, replyCapacity);
    return answer.code;
}

bool ScriptedMci::getMciErrorString(uint32_t code, char16_t* text, unsigned capacity) {
    // Recorded before the lookup, so failed lookups appear too, and they leave the buffer
    // untouched.
    errorTextCalls.push_back({code, capacity, allNul(text, capacity)});
    auto found = errorTexts.find(code);
    if (found == errorTexts.end()) return false;
    write(found->second, text, capacity);
    return true;
}

bool ScriptedMci::playSound(const std::u16string& file, uint32_t flags) {
    sounds.push_back({file, flags});
    return true;
}

// A stop is recorded as a sound call with no file and flags 0.
void ScriptedMci::stopSound() { sounds.push_back({std::nullopt, 0}); }
