// Fuzz target: the CD and MP3 polls against MCI replies and codes taken from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "music_player.h"
#include "scripted_mci.h"

namespace {

const std::u16string kCurrent = u"status cdaudio current track";
const std::u16string kCount = u"status cdaudio number of tracks";
const std::u16string kMode = u"status cdaudio mode";
const std::u16string kPosition = u"status cdaudio position track ";
const std::u16string kPlayFrom = u"play cdaudio from ";
const std::u16string kMp3Mode = u"status MP3Play mode";
const std::u16string kNoErrorText = u"Error (文字列が取れません)";

bool startsWith(const std::u16string& text, const std::u16string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::u16string decimalText(long long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Every command the two polls may send.
bool isKnownCommand(const std::u16string& command) {
    return command == kCurrent || command == kCount || command == kMode || command == u"play cdaudio" ||
           startsWith(command, kPosition) || startsWith(command, kPlayFrom) || command == kMp3Mode ||
           command == u"stop MP3Play" || command == u"play MP3Play from 0";
}

// What a reply buffer of `capacity` units holds as text: at most capacity - 1 units, to a NUL.
std::u16string bufferText(const std::u16string& reply, unsigned capacity) {
    const std::u16string kept = reply.substr(0, capacity - 1);
    return kept.substr(0, kept.find(u'\0'));
}

// A reply or error text from the input's bytes, read as UTF-8 so that the seeds' ASCII stays as
// it is and any unit can be written: a sequence of two or three bytes that encodes a unit
// gives that unit (surrogates too, one at a time), four bytes give a surrogate pair, and every
// other byte stands for the unit of the same number.
std::u16string unitsOf(const std::string& bytes) {
    std::u16string text;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto continues = [&](size_t i) { return i < bytes.size() && (byte(i) & 0xC0) == 0x80; };
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = byte(i);
        if (b >= 0xC2 && b <= 0xDF && continues(i + 1)) {
            text += static_cast<char16_t>((b & 0x1F) << 6 | (byte(i + 1) & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && continues(i + 1) && continues(i + 2) &&
                   (b != 0xE0 || byte(i + 1) >= 0xA0)) {  // not an overlong form
            text += static_cast<char16_t>((b & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F));
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && continues(i + 1) && continues(i + 2) && continues(i + 3)) {
            const uint32_t code = (b & 0x07u) << 18 | (byte(i + 1) & 0x3Fu) << 12 | (byte(i + 2) & 0x3Fu) << 6 |
                                  (byte(i + 3) & 0x3Fu);
            if (code < 0x10000 || code > 0x10FFFF) {
                text += static_cast<char16_t>(b);
                i += 1;
                continue;
            }
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            i += 4;
        } else {
            text += static_cast<char16_t>(b);
            i += 1;
        }
    }
    return text;
}

bool containsErr(const std::u16string& text) {
    for (size_t i = 0; i + 3 <= text.size(); ++i) {
        auto is = [&](size_t k, char16_t c) { return text[i + k] == c || text[i + k] == c + (u'a' - u'A'); };
        if (is(0, 'E') && is(1, 'R') && is(2, 'R')) return true;
    }
    return false;
}

// A track number reply: blanks, [sign] digits, blanks, in 32-bit range.
std::optional<int32_t> trackOf(const std::u16string& reply) {
    const size_t first = reply.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return std::nullopt;
    const size_t last = reply.find_last_not_of(u" \t");
    std::u16string body = reply.substr(first, last - first + 1);
    bool negative = false;
    if (body[0] == u'+' || body[0] == u'-') {
        negative = body[0] == u'-';
        body.erase(0, 1);
    }
    if (body.empty() || body.find_first_not_of(u"0123456789") != std::u16string::npos) return std::nullopt;
    body.erase(0, std::min(body.find_first_not_of(u'0'), body.size() - 1));
    if (body.size() > 10) return std::nullopt;
    const long long value = (negative ? -1 : 1) * std::stoll(std::string(body.begin(), body.end()));
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

struct Tick {
    std::vector<MciAnswer> answers;  // for the calls in order; later calls answer 0, ""
    std::map<uint32_t, std::u16string> errorTexts;
    const ScriptedMci& mci;
    MusicPlayer& player;
    size_t firstCall;  // index in the scripted calls of this tick's first command

    const MciCall& call(size_t k) const {
        FUZZ_CHECK(mci.calls.size() > firstCall + k);
        return mci.calls[firstCall + k];
    }
    MciAnswer answer(size_t k) const { return k < answers.size() ? answers[k] : MciAnswer{}; }
    size_t callCount() const { return mci.calls.size() - firstCall; }

    // Call k went through MciSend: its buffer, and the text it gives back.
    std::u16string sentText(size_t k) const {
        FUZZ_CHECK(call(k).hasBuffer && call(k).capacity == std::size(player.MciReply));
        const MciAnswer a = answer(k);
        if (a.code == 0) return bufferText(a.reply, std::size(player.MciReply));
        const auto found = errorTexts.find(a.code);
        return found == errorTexts.end() ? kNoErrorText
                                         : bufferText(found->second, std::size(player.MciErrorText));
    }
    // Call k went through MciQuery: what the caller gets.
    std::u16string queried(size_t k) const {
        const MciAnswer a = answer(k);
        const std::u16string text = sentText(k);
        return a.code == 0 ? text : u"Error:" + decimalText(static_cast<int32_t>(a.code));
    }
};

void checkCdPoll(const Tick& tick, int16_t repeatTrack) {
    MusicPlayer& player = tick.player;
    FUZZ_CHECK(tick.call(0).command == kCurrent);
    const std::u16string current = tick.queried(0);
    if (containsErr(current)) {
        FUZZ_CHECK(!player.CdPolling && tick.callCount() == 1);
        return;
    }
    FUZZ_CHECK(tick.call(1).command == kCount);
    if (containsErr(tick.queried(1))) {
        FUZZ_CHECK(!player.CdPolling && tick.callCount() == 2);
        return;
    }
    FUZZ_CHECK(tick.call(2).command == kMode && tick.call(2).hasBuffer);
    FUZZ_CHECK(tick.call(2).capacity < std::size(player.ModeReply));  // room for the last NUL
    const bool stopped = bufferText(tick.answer(2).reply, tick.call(2).capacity).compare(0, 7, u"stopped") == 0;

    if (repeatTrack == 0) {
        FUZZ_CHECK(player.CdPolling);
        FUZZ_CHECK(tick.callCount() == (stopped ? 4u : 3u));
        if (stopped) FUZZ_CHECK(tick.call(3).command == u"play cdaudio");
        return;
    }
    const std::optional<int32_t> track = trackOf(current);
    FUZZ_CHECK(track == trackNumberOf(current));
    if (!track) {
        FUZZ_CHECK(!player.CdPolling && tick.callCount() == 3);
        return;
    }
    FUZZ_CHECK(player.CdPolling);
    if (!stopped && *track == repeatTrack) {
        FUZZ_CHECK(tick.callCount() == 3);
        return;
    }
    FUZZ_CHECK(tick.callCount() == 5);
    FUZZ_CHECK(tick.call(3).command == kPosition + decimalText(repeatTrack));
    const std::u16string start = tick.queried(3);
    FUZZ_CHECK(tick.call(4).command == (start.empty() ? u"play cdaudio" : kPlayFrom + start));
    FUZZ_CHECK(player.LastReply == tick.sentText(4));
}

// The MP3 mode query: its own 30-unit buffer, the code never looked at.
bool expectedPlaying(const Tick& tick) {
    FUZZ_CHECK(tick.call(0).command == kMp3Mode && tick.call(0).hasBuffer);
    FUZZ_CHECK(tick.call(0).capacity <= std::size(tick.player.Mp3ModeReply));
    return bufferText(tick.answer(0).reply, tick.call(0).capacity).compare(0, 7, u"playing") == 0;
}

// Mostly success, often a few usual failure codes, sometimes any code.
uint32_t consumeCode(FuzzedDataProvider& input) {
    const uint8_t kind = input.ConsumeIntegral<uint8_t>();
    if (kind < 128) return 0;
    if (kind < 224) return 256 + kind % 16;
    return input.ConsumeIntegral<uint32_t>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ScriptedMci mci;
    MusicPlayer player{mci};
    MusicSettings settings{};
    settings.bgmRepeatTrack = input.ConsumeBool() ? input.ConsumeIntegralInRange<int16_t>(0, 4)
                                                  : input.ConsumeIntegral<int16_t>();

    std::map<uint32_t, std::u16string> errorTexts;
    for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n)
        errorTexts[256 + input.ConsumeIntegralInRange(0, 15)] = unitsOf(input.ConsumeRandomLengthString(300));
    mci.errorTexts = errorTexts;

    for (int ticks = 0; ticks < 16 && input.remaining_bytes() > 0; ++ticks) {
        const int operation = input.ConsumeIntegralInRange(0, 3);
        Tick tick{{}, errorTexts, mci, player, mci.calls.size()};
        for (int k = input.ConsumeIntegralInRange(0, 5); k > 0; --k) {
            const uint32_t code = consumeCode(input);
            tick.answers.push_back({code, unitsOf(input.ConsumeRandomLengthString(600))});
        }
        mci.queued.assign(tick.answers.begin(), tick.answers.end());

        switch (operation) {
        case 0:
        case 1:
            CdPoll(player, settings);
            checkCdPoll(tick, settings.bgmRepeatTrack);
            break;
        case 2: {
            const bool playing = Mp3IsPlaying(player);
            FUZZ_CHECK(playing == expectedPlaying(tick) && tick.callCount() == 1);
            break;
        }
        case 3:
            Mp3Poll(player);
            if (expectedPlaying(tick)) {
                FUZZ_CHECK(tick.callCount() == 1);
            } else {
                FUZZ_CHECK(tick.callCount() == 3);
                FUZZ_CHECK(tick.call(1).command == u"stop MP3Play" && !tick.call(1).hasBuffer);
                FUZZ_CHECK(tick.call(2).command == u"play MP3Play from 0" && !tick.call(2).hasBuffer);
            }
            break;
        }
        mci.queued.clear();
    }

    for (const MciCall& call : mci.calls) {
        FUZZ_CHECK(isKnownCommand(call.command));
        FUZZ_CHECK(call.bufferWasClear);  // no stale reply can be read back
        FUZZ_CHECK(call.hasBuffer == (call.capacity != 0));
    }
    for (const ErrorTextCall& call : mci.errorTextCalls) {
        FUZZ_CHECK(call.bufferWasClear);
        FUZZ_CHECK(call.capacity == std::size(player.MciErrorText));
    }
    return 0;
}
