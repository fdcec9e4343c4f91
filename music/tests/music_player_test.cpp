// The music player against a scripted MCI: commands, capacities, poll decisions, file kinds.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "music_player.h"
#include "scripted_mci.h"

namespace {

using Commands = std::vector<std::u16string>;

// Written out here rather than taken from the player, so that a wrong character shows.
const std::u16string kNoCommandText =  // コマンド文字列が指定されていません
    u"\u30B3\u30DE\u30F3\u30C9\u6587\u5B57\u5217\u304C\u6307\u5B9A\u3055\u308C\u3066\u3044\u307E\u305B\u3093";
const std::u16string kNoErrorText = u"Error (\u6587\u5B57\u5217\u304C\u53D6\u308C\u307E\u305B\u3093)";  // Error (文字列が取れません)

// The exact command texts the player sends, and the keys the scripted MCI answers by; CdPoll sends
// these three in this order, and each later one only when the one before it gave no "ERR".
const char16_t kCurrent[] = u"status cdaudio current track";
const char16_t kCount[] = u"status cdaudio number of tracks";
const char16_t kMode[] = u"status cdaudio mode";
const char16_t kMp3Mode[] = u"status MP3Play mode";

// A fresh fixture for each test, so no scripted answer, recorded call or reply buffer content
// carries from one test to the next.
class MusicTest : public testing::Test {
protected:
    // Stale text must never reach a reply: every buffer handed out is all NUL.
    void TearDown() override {
        // MusicPlayer clears each reply buffer before it hands it out, so a failing command that
        // writes nothing leaves an empty reply rather than the text of an earlier one; this check
        // runs after every test in the suite.
        for (const MciCall& call : mci().calls)
            EXPECT_TRUE(call.bufferWasClear) << "reply buffer not cleared for: " << testing::PrintToString(call.command);
        // The same rule for MciErrorText, which MciSend clears before each getMciErrorString call.
        for (const ErrorTextCall& call : mci().errorTextCalls)
            EXPECT_TRUE(call.bufferWasClear) << "error text buffer not cleared for " << call.code;
    }

    ScriptedMci& mci() { return scripted; }

    ScriptedMci scripted;
    // Declared after `scripted` so that the platform exists before the player stores its reference
    // to it.
    MusicPlayer player{scripted};
    // Value-initialised: bgmType 0, bgmRepeatTrack 0 (CdPoll plays the whole disc) and an empty
    // file, unless a test sets them.
    MusicSettings settings{};
};

// --- MciSend, MciQuery, MciPlay ---------------------------------------------------------------

TEST_F(MusicTest, EmptyCommandSendsNothingAndSaysSo) {
    // Starts with text in it to show that MciSend overwrites `text` even when it sends nothing.
    std::u16string text = u"old";
    EXPECT_EQ(MciSend(player, u"", text), -1);
    EXPECT_EQ(text, kNoCommandText);
    // An empty command returns before any platform call, so neither a reply buffer nor an error
    // text is used.
    EXPECT_TRUE(mci().calls.empty());
    EXPECT_TRUE(mci().errorTextCalls.empty());
}

// One MciSend case: the scripted answer (code and reply), the error texts the platform knows by
// code, and the expected return code and text.
struct SendCase {
    const char* name;
    MciAnswer answer;
    std::map<uint32_t, std::u16string> errorTexts;
    int32_t code;
    std::u16string text;
};

// Lets gtest name a failing case by its name rather than by its bytes.
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class MciSendTest : public MusicTest, public testing::WithParamInterface<SendCase> {};

TEST_P(MciSendTest, ReturnsCodeAndText) {
    const SendCase& c = GetParam();
    mci().answers[u"status cdaudio length"] = c.answer;
    mci().errorTexts = c.errorTexts;
    std::u16string text;
    // "status cdaudio length" is only a command the scripted MCI answers as the case says; MciSend
    // sends any non-empty text unchanged.
    EXPECT_EQ(MciSend(player, u"status cdaudio length", text), c.code);
    EXPECT_EQ(text, c.text);
    ASSERT_EQ(mci().calls.size(), 1u);
    EXPECT_TRUE(mci().calls[0].hasBuffer);
    // MciSend passes the full 512 units of MciReply, unlike CdPoll's mode query, which passes one
    // less than its buffer.
    EXPECT_EQ(mci().calls[0].capacity, 512u);
    // The error text is asked for only when the command fails, with the code the command returned
    // and the full 256 units of MciErrorText.
    if (c.code != 0) {
        ASSERT_EQ(mci().errorTextCalls.size(), 1u);
        EXPECT_EQ(mci().errorTextCalls[0].code, static_cast<uint32_t>(c.code));
        EXPECT_EQ(mci().errorTextCalls[0].capacity, 256u);
    } else {
        EXPECT_TRUE(mci().errorTextCalls.empty());
    }
}

// ReplyEndsAtFirstNul: textOf stops at the first NUL, so "12\0junk" gives "12". ErrorTextNotReply:
// on a failure the reply "stale" is dropped and the platform's text for 266 is used. NoErrorText:
// the platform knows only 266, so for 277 getMciErrorString gives false and MciSend falls back to
// its fixed text.
INSTANTIATE_TEST_SUITE_P(
    Cases, MciSendTest,
    testing::Values(
        SendCase{"ReplyOnSuccess", {0, u"62:13:40"}, {}, 0, u"62:13:40"},
        SendCase{"ReplyEndsAtFirstNul", {0, std::u16string(u"12\0junk", 7)}, {}, 0, u"12"},
        SendCase{"ErrorTextNotReply", {266, u"stale"}, {{266, u"No CD driver."}}, 266,
                 u"No CD driver."},
        SendCase{"NoErrorText", {277, u""}, {{266, u"other code"}}, 277, kNoErrorText}),
    [](const testing::TestParamInfo<SendCase>& info) { return info.param.name; });

TEST_F(MusicTest, SuccessWithoutReplyGivesEmptyTextNotThePreviousReply) {
    // Queued answers are given in order; the second command succeeds with an empty reply, and
    // since MciReply is cleared before each send its text is empty, not "playing".
    mci().queued = {{0, u"playing"}, {0, u""}};
    std::u16string text;
    MciSend(player, u"status cdaudio mode", text);
    ASSERT_EQ(text, u"playing");
    EXPECT_EQ(MciSend(player, u"play cdaudio", text), 0);
    EXPECT_EQ(text, u"");
}

TEST_F(MusicTest, QueryGivesReplyOrErrorCode) {
    mci().answers[u"status cdaudio mode"] = {0, u"paused"};
    mci().answers[u"status cdaudio position track 40"] = {263, u""};
    mci().errorTexts[263] = u"invalid track";

    EXPECT_EQ(MciQuery(player, u"status cdaudio mode"), u"paused");
    EXPECT_EQ(player.LastReply, u"paused");
    // A failed query returns "Error:" and the code, while LastReply keeps the error text; CdPoll's
    // containsErr finds "Err" in that return value without regard to case.
    EXPECT_EQ(MciQuery(player, u"status cdaudio position track 40"), u"Error:263");
    EXPECT_EQ(player.LastReply, u"invalid track");
}

struct PlayCase {
    const char* name;
    const char16_t* from;
    const char16_t* to;
    const char16_t* command;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class MciPlayTest : public MusicTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(MciPlayTest, BuildsCommand) {
    const PlayCase& c = GetParam();
    // Failing with 289 and no error text known, so LastReply shows that MciPlay goes through
    // MciSend and its fallback text.
    mci().answers[c.command] = {289, u""};
    EXPECT_EQ(MciPlay(player, u"cdaudio", c.from, c.to), 289);
    EXPECT_EQ(mci().commands(), Commands{c.command});
    EXPECT_EQ(mci().calls[0].capacity, 512u);
    EXPECT_EQ(player.LastReply, kNoErrorText);
}

// "from" and "to" are each appended only when not empty, in that order; MciPlay does not check
// what they contain.
INSTANTIATE_TEST_SUITE_P(
    Forms, MciPlayTest,
    testing::Values(PlayCase{"Neither", u"", u"", u"play cdaudio"},
                    PlayCase{"From", u"03:00:00:00", u"", u"play cdaudio from 03:00:00:00"},
                    PlayCase{"To", u"", u"04", u"play cdaudio to 04"},
                    PlayCase{"FromTo", u"03", u"04", u"play cdaudio from 03 to 04"}),
    [](const testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

// --- CD audio -----------------------------------------------------------------------------------

TEST_F(MusicTest, CdOpenAndCloseSendWithoutReplyBuffers) {
    CdOpen(player);
    CdClose(player);
    EXPECT_EQ(mci().commands(), (Commands{u"open cdaudio", u"set cdaudio time format tmsf",
                                          u"stop cdaudio", u"close cdaudio"}));
    // sendOnly passes a null reply and a capacity of 0 for every one of these four commands.
    for (const MciCall& call : mci().calls) {
        EXPECT_FALSE(call.hasBuffer) << testing::PrintToString(call.command);
        EXPECT_EQ(call.capacity, 0u) << testing::PrintToString(call.command);
    }
}

// One CdPoll tick: the repeat track and the answers to the three queries, the commands expected
// after the queries, and whether CdPolling is left true; `queries` is 1 or 2 when the tick stops
// at an "ERR" reply.
struct CdCase {
    const char* name;
    int16_t repeatTrack;
    MciAnswer current, count, mode;
    Commands after;  // what is sent after the queries that were reached
    bool polling;
    size_t queries = 3;  // how many of current, count and mode were sent
};

const MciAnswer kFail{256, u""};  // not ready: no disc

void PrintTo(const CdCase& c, std::ostream* os) { *os << c.name; }

class CdPollTest : public MusicTest, public testing::WithParamInterface<CdCase> {};

// Each case sets only the answers it needs; the two position answers serve the repeat cases, where
// track 3 gives a start and track 12 fails with 263.
TEST_P(CdPollTest, Decides) {
    const CdCase& c = GetParam();
    settings.bgmRepeatTrack = c.repeatTrack;
    mci().answers[kCurrent] = c.current;
    mci().answers[kCount] = c.count;
    mci().answers[kMode] = c.mode;
    mci().answers[u"status cdaudio position track 3"] = {0, u"03:00:00:00"};
    mci().answers[u"status cdaudio position track 12"] = {263, u""};

    CdPoll(player, settings);

    // The expected list is the queries that were reached (the first `queries` of the three)
    // followed by the case's own commands.
    Commands expected = Commands{kCurrent, kCount, kMode};
    expected.resize(c.queries);
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(mci().commands(), expected);
    EXPECT_EQ(player.CdPolling, c.polling);
}

const Commands kRestart3{u"status cdaudio position track 3", u"play cdaudio from 03:00:00:00"};

// CountReplyWithErr: the reply "no err" succeeds with code 0, yet containsErr finds "err" in it
// and polling stops. WholeDiscIgnoresTrackText: with repeat track 0, CdPoll returns before
// trackNumberOf, so "abc" does no harm. ModeCapitalised, ModeShort and ModeLeadingBlank: the first
// seven units must be "stopped" exactly. RepeatTrackTextWithBlanks: " 03 " reads as 3, the repeat
// track, and the drive is playing, so nothing is sent. RepeatPastLastTrack: the track count is
// never compared with the repeat track, and the failed position query's "Error:263" becomes the
// play start.
INSTANTIATE_TEST_SUITE_P(
    Ticks, CdPollTest,
    testing::Values(
        CdCase{"NoDisc", 0, kFail, {}, {}, {}, false, 1},
        CdCase{"CountFails", 0, {0, u"1"}, kFail, {}, {}, false, 2},
        // The ERR test looks at the text, so a successful reply that says err also stops.
        CdCase{"CountReplyWithErr", 0, {0, u"1"}, {0, u"no err"}, {}, {}, false, 2},
        CdCase{"CurrentReplyWithErr", 3, {0, u"Err"}, {}, {}, {}, false, 1},

        CdCase{"WholeDiscStopped", 0, {0, u"1"}, {0, u"12"}, {0, u"stopped"}, {u"play cdaudio"}, true},
        CdCase{"WholeDiscPlaying", 0, {0, u"1"}, {0, u"12"}, {0, u"playing"}, {}, true},
        CdCase{"WholeDiscPaused", 0, {0, u"5"}, {0, u"12"}, {0, u"paused"}, {}, true},
        CdCase{"WholeDiscModeFails", 0, {0, u"5"}, {0, u"12"}, {263, u""}, {}, true},
        CdCase{"WholeDiscIgnoresTrackText", 0, {0, u"abc"}, {0, u"12"}, {0, u"stopped"},
               {u"play cdaudio"}, true},

        // The mode is the first 7 characters, compared exactly.
        CdCase{"ModeStoppedWithMore", 0, {0, u"1"}, {0, u"12"}, {0, u"stopped at end"},
               {u"play cdaudio"}, true},
        CdCase{"ModeCapitalised", 0, {0, u"1"}, {0, u"12"}, {0, u"Stopped"}, {}, true},
        CdCase{"ModeShort", 0, {0, u"1"}, {0, u"12"}, {0, u"stoppe"}, {}, true},
        CdCase{"ModeLeadingBlank", 0, {0, u"1"}, {0, u"12"}, {0, u" stopped"}, {}, true},

        CdCase{"RepeatFromOtherTrack", 3, {0, u"4"}, {0, u"12"}, {0, u"playing"}, kRestart3, true},
        CdCase{"RepeatPausedOnOtherTrack", 3, {0, u"5"}, {0, u"12"}, {0, u"paused"}, kRestart3, true},
        CdCase{"RepeatStoppedOnTrack", 3, {0, u"3"}, {0, u"12"}, {0, u"stopped"}, kRestart3, true},
        CdCase{"RepeatPlayingOnTrack", 3, {0, u"3"}, {0, u"12"}, {0, u"playing"}, {}, true},
        CdCase{"RepeatPausedOnTrack", 3, {0, u"3"}, {0, u"12"}, {0, u"paused"}, {}, true},
        CdCase{"RepeatTrackTextWithBlanks", 3, {0, u" 03 "}, {0, u"12"}, {0, u"playing"}, {}, true},
        CdCase{"RepeatPastLastTrack", 12, {0, u"1"}, {0, u"11"}, {0, u"stopped"},
               {u"status cdaudio position track 12", u"play cdaudio from Error:263"}, true},

        // A current track that is not a number fails the tick, whatever the mode.
        CdCase{"RepeatTrackNotNumber", 3, {0, u"abc"}, {0, u"12"}, {0, u"playing"}, {}, false},
        CdCase{"RepeatTrackEmpty", 3, {0, u""}, {0, u"12"}, {0, u"playing"}, {}, false},
        CdCase{"RepeatStoppedTrackNotNumber", 3, {0, u"x"}, {0, u"12"}, {0, u"stopped"}, {}, false}),
    [](const testing::TestParamInfo<CdCase>& info) { return info.param.name; });

TEST_F(MusicTest, CdPollCapacities) {
    settings.bgmRepeatTrack = 3;
    mci().answers[kCurrent] = {0, u"4"};
    CdPoll(player, settings);
    // Five calls: the current-track query (which gives "4", not the repeat track 3), the count,
    // the mode, the position of track 3 and the play from it.
    ASSERT_EQ(mci().calls.size(), 5u);
    // The 255 is the mode query, sent with one unit less than ModeReply's 256; each MciSend call
    // passes the full 512.
    const unsigned expected[] = {512, 512, 255, 512, 512};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(mci().calls[i].hasBuffer) << testing::PrintToString(mci().calls[i].command);
        EXPECT_EQ(mci().calls[i].capacity, expected[i]) << testing::PrintToString(mci().calls[i].command);
    }
}

// CdPoll sets CdPolling true at the start of every tick, so one tick that succeeds after a failed
// one turns polling back on.
TEST_F(MusicTest, CdPollSetsPollingAgainOnEveryTick) {
    mci().answers[kCurrent] = kFail;
    CdPoll(player, settings);
    ASSERT_FALSE(player.CdPolling);
    mci().answers[kCurrent] = {0, u"1"};
    CdPoll(player, settings);
    EXPECT_TRUE(player.CdPolling);
}

// The second tick's mode query fails after the first one answered "stopped"; because ModeReply is
// cleared first, no second "play cdaudio" is sent.
TEST_F(MusicTest, FailedModeQueryDoesNotReuseLastMode) {
    mci().answers[kCurrent] = {0, u"12"};
    mci().answers[kMode] = {0, u"stopped"};
    CdPoll(player, settings);
    mci().answers[kMode] = {263, u""};
    CdPoll(player, settings);
    EXPECT_EQ(mci().commands(),
              (Commands{kCurrent, kCount, kMode, u"play cdaudio", kCurrent, kCount, kMode}));
}

struct NumberCase {
    const char16_t* text;
    std::optional<int32_t> value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << testing::PrintToString(std::u16string(c.text)); }

class TrackNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(TrackNumberTest, Reads) {
    EXPECT_EQ(trackNumberOf(GetParam().text), GetParam().value);
}

// "3.0" is refused by the check for a point or an exponent before any digit is read; "2147483648"
// and the twenty-digit text are outside the 32-bit range; "- 3" has a blank between the sign and
// the digit, and "3 4" two numbers.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrackNumberTest,
    testing::Values(NumberCase{u"3", 3}, NumberCase{u"03", 3}, NumberCase{u" \t3 ", 3},
                    NumberCase{u"+3", 3}, NumberCase{u"-3", -3}, NumberCase{u"2147483647", INT32_MAX},
                    NumberCase{u"-2147483648", INT32_MIN}, NumberCase{u"", std::nullopt},
                    NumberCase{u"  ", std::nullopt}, NumberCase{u"+", std::nullopt},
                    NumberCase{u"abc", std::nullopt}, NumberCase{u"3a", std::nullopt},
                    NumberCase{u"3 4", std::nullopt}, NumberCase{u"3.0", std::nullopt},
                    NumberCase{u"- 3", std::nullopt}, NumberCase{u"2147483648", std::nullopt},
                    NumberCase{u"99999999999999999999", std::nullopt}));

// --- MP3 ----------------------------------------------------------------------------------------

TEST_F(MusicTest, Mp3OpenQuotesPathAndPlays) {
    // A path with spaces goes inside quotes in the open command, exactly as it stands in the
    // settings.
    settings.bgmFile = u"C:\\My Music\\night drive.mp3";
    Mp3Open(player, settings);
    EXPECT_EQ(mci().commands(),
              (Commands{u"open \"C:\\My Music\\night drive.mp3\" type MPEGVideo Alias MP3Play",
                        u"play MP3Play"}));
    for (const MciCall& call : mci().calls) EXPECT_FALSE(call.hasBuffer);
}

TEST_F(MusicTest, Mp3OpenThatFailsDoesNotPlay) {
    settings.bgmFile = u"C:\\gone.mp3";
    // The open fails with 275, so Mp3Open sends no play command.
    mci().queued = {{275, u""}};
    Mp3Open(player, settings);
    EXPECT_EQ(mci().commands(),
              Commands{u"open \"C:\\gone.mp3\" type MPEGVideo Alias MP3Play"});
}

struct Mp3ModeCase {
    const char* name;
    MciAnswer answer;
    bool playing;
};

void PrintTo(const Mp3ModeCase& c, std::ostream* os) { *os << c.name; }

class Mp3IsPlayingTest : public MusicTest, public testing::WithParamInterface<Mp3ModeCase> {};

TEST_P(Mp3IsPlayingTest, ReadsFirstSevenCharacters) {
    mci().answers[kMp3Mode] = GetParam().answer;
    EXPECT_EQ(Mp3IsPlaying(player), GetParam().playing);
    ASSERT_EQ(mci().calls.size(), 1u);
    EXPECT_EQ(mci().calls[0].command, kMp3Mode);
    // The mode query passes all 30 units of Mp3ModeReply.
    EXPECT_EQ(mci().calls[0].capacity, 30u);
}

// Short: "playin" has only six units, so comparing seven against "playing" fails. Capitalised: the
// comparison is exact. NotOpen: the failing query writes nothing into the cleared buffer, which
// then reads as not playing.
INSTANTIATE_TEST_SUITE_P(
    Modes, Mp3IsPlayingTest,
    testing::Values(Mp3ModeCase{"Playing", {0, u"playing"}, true},
                    Mp3ModeCase{"PlayingWithMore", {0, u"playing forward"}, true},
                    Mp3ModeCase{"Stopped", {0, u"stopped"}, false},
                    Mp3ModeCase{"Short", {0, u"playin"}, false},
                    Mp3ModeCase{"Capitalised", {0, u"Playing"}, false},
                    Mp3ModeCase{"NotOpen", {263, u""}, false}),
    [](const testing::TestParamInfo<Mp3ModeCase>& info) { return info.param.name; });

TEST_F(MusicTest, Mp3PollRestartsOnlyWhenNotPlaying) {
    mci().queued = {{0, u"playing"}, {263, u""}};  // the second query fails and writes nothing
    Mp3Poll(player);
    EXPECT_EQ(mci().commands(), Commands{kMp3Mode});
    Mp3Poll(player);
    // A not-playing file is stopped and played again from position 0, by two commands sent without
    // a reply buffer.
    EXPECT_EQ(mci().commands(),
              (Commands{kMp3Mode, kMp3Mode, u"stop MP3Play", u"play MP3Play from 0"}));
    EXPECT_FALSE(mci().calls[2].hasBuffer);
    EXPECT_FALSE(mci().calls[3].hasBuffer);
}

TEST_F(MusicTest, Mp3CloseStopsThenCloses) {
    Mp3Close(player);
    EXPECT_EQ(mci().commands(), (Commands{u"stop MP3Play", u"close MP3Play"}));
    for (const MciCall& call : mci().calls) EXPECT_FALSE(call.hasBuffer);
}

// --- WAV ----------------------------------------------------------------------------------------

TEST_F(MusicTest, WavPlayNeedsAWaveDevice) {
    // This fixture leaves the scripted MCI with no wave output device, so the first WavPlay plays
    // nothing.
    settings.bgmFile = u"C:\\sounds\\rain.wav";
    WavPlay(player, settings);
    EXPECT_TRUE(mci().sounds.empty());

    mci().waveDevices = 2;
    WavPlay(player, settings);
    ASSERT_EQ(mci().sounds.size(), 1u);
    EXPECT_EQ(mci().sounds[0].file, u"C:\\sounds\\rain.wav");
    // 9 is 1 | 8; wave playback goes through playSound, never through an MCI command string.
    EXPECT_EQ(mci().sounds[0].flags, 9u);  // async, loop
    EXPECT_TRUE(mci().calls.empty());
}

TEST_F(MusicTest, WavStopPlaysNothing) {
    // The scripted platform records stopSound as a sound entry with no file and flags 0.
    WavStop(player);
    ASSERT_EQ(mci().sounds.size(), 1u);
    EXPECT_EQ(mci().sounds[0].file, std::nullopt);
    EXPECT_EQ(mci().sounds[0].flags, 0u);
}

// --- Sound-file kind ----------------------------------------------------------------------------

struct KindCase {
    const char16_t* path;
    SoundFileKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << testing::PrintToString(std::u16string(c.path)); }

class SoundFileKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(SoundFileKindTest, ByLastThreeCharacters) {
    EXPECT_EQ(soundFileKind(GetParam().path), GetParam().kind);
}

// "mywav" counts as WAV because only the last three units matter, with no dot needed; "song.mp3 "
// ends in a blank and is neither; the surrogate pair case puts a low surrogate, not "W", in front
// of the last two units.
INSTANTIATE_TEST_SUITE_P(
    Paths, SoundFileKindTest,
    testing::Values(KindCase{u"C:\\a\\song.mp3", SoundFileKind::kMp3},
                    KindCase{u"C:\\a\\song.Mp3", SoundFileKind::kMp3},
                    KindCase{u"C:\\a\\rain.WAV", SoundFileKind::kWav},
                    KindCase{u"C:\\a\\mywav", SoundFileKind::kWav},
                    KindCase{u"MP3", SoundFileKind::kMp3},
                    KindCase{u"x.wa", SoundFileKind::kOther},
                    KindCase{u"AV", SoundFileKind::kOther},
                    KindCase{u"", SoundFileKind::kOther},
                    KindCase{u"C:\\a\\song.mp4", SoundFileKind::kOther},
                    KindCase{u"C:\\a\\song.mp3 ", SoundFileKind::kOther},
                    // A character beyond the basic plane is two units: "🎵AV" does not end in WAV.
                    KindCase{u"C:\\\U0001F3B5AV", SoundFileKind::kOther},
                    KindCase{u"C:\\\u30B8WAV", SoundFileKind::kWav}));

}  // namespace

namespace {

// --- What a run plays -------------------------------------------------------------------------

TEST(RunMusicOf, FollowsTheKindAndTheFilesEnding) {
    struct Case {
        MusicSettings settings;
        RunMusic music;
    };
    // Only bgmType 1 and 2 play anything; with type 1 the file is never looked at, and 7 plays
    // nothing even with an MP3 path.
    const Case cases[] = {
        {{kBgmNone, 0, u"C:\\a.mp3"}, RunMusic::kNone},
        {{kBgmCdAudio, 3, u"C:\\a.mp3"}, RunMusic::kCd},  // the file is not looked at
        {{kBgmSoundFile, 0, u"C:\\a.WAV"}, RunMusic::kWav},
        {{kBgmSoundFile, 0, u"C:\\a.mp3"}, RunMusic::kMp3},
        {{kBgmSoundFile, 0, u"C:\\a.ogg"}, RunMusic::kNone},
        {{kBgmCdAudio, 0, u""}, RunMusic::kCd},
        {{kBgmSoundFile, 0, u"C:\\a\\tone.Mp3"}, RunMusic::kMp3},
        {{kBgmSoundFile, 0, u"C:\\a\\mywav"}, RunMusic::kWav},
        {{7, 0, u"C:\\a.mp3"}, RunMusic::kNone},
    };
    // On failure the message shows the type and the file of the case.
    for (const Case& c : cases)
        EXPECT_EQ(runMusicOf(c.settings), c.music) << c.settings.bgmType << ' ' << testing::PrintToString(c.settings.bgmFile);
}

}  // namespace
