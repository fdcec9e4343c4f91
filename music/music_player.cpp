// The music player's operations: MCI command strings, the CD and MP3 polls, the wave sound.
#include "music_player.h"

#include <algorithm>
#include <climits>

#include "decimal_number.h"

namespace {

constexpr char16_t kNoCommandText[] = u"コマンド文字列が指定されていません";
constexpr char16_t kNoErrorText[] = u"Error (文字列が取れません)";

constexpr uint32_t kSndAsync = 1;
constexpr uint32_t kSndLoop = 8;

// The text MCI left in a buffer: the part before the first NUL (the whole buffer if none).
template <size_t N>
std::u16string textOf(const char16_t (&buffer)[N]) {
    return std::u16string(buffer, std::find(buffer, buffer + N, u'\0'));
}

template <size_t N>
void clear(char16_t (&buffer)[N]) {
    std::fill(buffer, buffer + N, u'\0');
}

std::u16string decimalText(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A command whose result and reply nobody looks at.
void sendOnly(MusicPlayer& player, const std::u16string& command) {
    player.platform.sendMciString(command, nullptr, 0);
}

bool containsErr(const std::u16string& text) {
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    for (size_t i = 0; i + 3 <= text.size(); ++i)
        if (upper(text[i]) == u'E' && upper(text[i + 1]) == u'R' && upper(text[i + 2]) == u'R') return true;
    return false;
}

}  // namespace

int32_t MciSend(MusicPlayer& player, const std::u16string& command, std::u16string& text) {
    if (command.empty()) {
        text = kNoCommandText;
        return -1;
    }
    clear(player.MciReply);
    const uint32_t code = player.platform.sendMciString(command, player.MciReply, std::size(player.MciReply));
    if (code != 0) {
        clear(player.MciErrorText);
        if (player.platform.getMciErrorString(code, player.MciErrorText, std::size(player.MciErrorText)))
            text = textOf(player.MciErrorText);
        else
            text = kNoErrorText;
        return static_cast<int32_t>(code);
    }
    text = textOf(player.MciReply);
    return 0;
}

std::u16string MciQuery(MusicPlayer& player, const std::u16string& command) {
    const int32_t code = MciSend(player, command, player.LastReply);
    if (code != 0) return u"Error:" + decimalText(code);
    return player.LastReply;
}

int32_t MciPlay(MusicPlayer& player, const std::u16string& device, const std::u16string& from,
                const std::u16string& to) {
    std::u16string command = u"play " + device;
    if (!from.empty()) command += u" from " + from;
    if (!to.empty()) command += u" to " + to;
    return MciSend(player, command, player.LastReply);
}

std::optional<int32_t> trackNumberOf(const std::u16string& reply) {
    // Whole numbers only: a point or an exponent makes the reply no track number.
    if (reply.find_first_of(u".eE") != std::u16string::npos) return std::nullopt;
    const std::optional<int64_t> value = readWholeDecimal(reply, Rounding::kFloor);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*value);
}

void CdOpen(MusicPlayer& player) {
    sendOnly(player, u"open cdaudio");
    sendOnly(player, u"set cdaudio time format tmsf");  // track:minute:second:frame positions
}

void CdPoll(MusicPlayer& player, const MusicSettings& settings) {
    player.CdPolling = true;

    // Only these two queries decide whether polling goes on: no disc, no device, not ready.
    const std::u16string current = MciQuery(player, u"status cdaudio current track");
    if (containsErr(current)) {
        player.CdPolling = false;
        return;
    }
    const std::u16string count = MciQuery(player, u"status cdaudio number of tracks");
    if (containsErr(count)) {
        player.CdPolling = false;
        return;
    }

    clear(player.ModeReply);
    player.platform.sendMciString(u"status cdaudio mode", player.ModeReply, std::size(player.ModeReply) - 1);
    const bool stopped = textOf(player.ModeReply).substr(0, 7) == u"stopped";

    if (settings.bgmRepeatTrack == 0) {
        if (stopped) MciPlay(player, u"cdaudio", u"", u"");
        return;
    }

    // The current track is read as a number even when the drive is stopped: a reply that is
    // not a number is a failed tick and ends polling.
    const std::optional<int32_t> track = trackNumberOf(current);
    if (!track) {
        player.CdPolling = false;
        return;
    }
    if (stopped || *track != settings.bgmRepeatTrack) {
        const std::u16string start =
            MciQuery(player, u"status cdaudio position track " + decimalText(settings.bgmRepeatTrack));
        MciPlay(player, u"cdaudio", start, u"");  // also with "Error:<code>" as the start
    }
}

void CdClose(MusicPlayer& player) {
    sendOnly(player, u"stop cdaudio");
    sendOnly(player, u"close cdaudio");
}

void Mp3Open(MusicPlayer& player, const MusicSettings& settings) {
    const std::u16string open = u"open \"" + settings.bgmFile + u"\" type MPEGVideo Alias MP3Play";
    if (player.platform.sendMciString(open, nullptr, 0) == 0) sendOnly(player, u"play MP3Play");
}

bool Mp3IsPlaying(MusicPlayer& player) {
    clear(player.Mp3ModeReply);
    player.platform.sendMciString(u"status MP3Play mode", player.Mp3ModeReply, std::size(player.Mp3ModeReply));
    return textOf(player.Mp3ModeReply).compare(0, 7, u"playing") == 0;
}

void Mp3Poll(MusicPlayer& player) {
    if (Mp3IsPlaying(player)) return;
    sendOnly(player, u"stop MP3Play");
    sendOnly(player, u"play MP3Play from 0");
}

void Mp3Close(MusicPlayer& player) {
    sendOnly(player, u"stop MP3Play");
    sendOnly(player, u"close MP3Play");
}

void WavPlay(MusicPlayer& player, const MusicSettings& settings) {
    if (player.platform.waveOutputDeviceCount() > 0) player.platform.playSound(settings.bgmFile, kSndAsync | kSndLoop);
}

void WavStop(MusicPlayer& player) { player.platform.stopSound(); }
