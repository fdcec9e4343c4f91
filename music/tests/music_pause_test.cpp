// The music's pause and resume for a display that goes off and comes back, against the scripted MCI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music_pause.h"
#include "scripted_mci.h"

namespace {

using Commands = std::vector<std::string>;

class MusicPauseTest : public testing::Test {
protected:
    void SetUp() override {
        scriptedMci() = ScriptedMci{};
        scriptedMci().waveDevices = 1;
    }
    static ScriptedMci& mci() { return scriptedMci(); }
    MusicPlayer player{};
};

TEST_F(MusicPauseTest, SourceFollowsTheSettings) {
    struct Case {
        int16_t bgmType;
        const char* file;
        MusicSource source;
    };
    const Case cases[] = {
        {0, "C:\\a\\tone.mp3", MusicSource::kNone}, {1, "", MusicSource::kCd},
        {1, "C:\\a\\tone.mp3", MusicSource::kCd},   {2, "C:\\a\\tone.Mp3", MusicSource::kMp3},
        {2, "C:\\a\\mywav", MusicSource::kWav},     {2, "C:\\a\\tone.ogg", MusicSource::kNone},
        {7, "C:\\a\\tone.wav", MusicSource::kNone},
    };
    for (const Case& c : cases) {
        MusicSettings settings{c.bgmType, 0, c.file};
        EXPECT_EQ(musicSourceOf(settings), c.source) << c.bgmType << " " << c.file;
    }
}

// Each source off and back on: exactly these commands, and no reply buffers.
TEST_F(MusicPauseTest, EachSourcePausesAndResumesInPlace) {
    struct Case {
        const char* what;
        MusicSource source;
        Commands pause, resume;
    };
    const Case cases[] = {
        {"CD", MusicSource::kCd, {"pause cdaudio"}, {"resume cdaudio"}},
        {"MP3", MusicSource::kMp3, {"pause MP3Play"}, {"resume MP3Play"}},
        {"WAV: MCI untouched", MusicSource::kWav, {}, {}},
        {"none", MusicSource::kNone, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        MusicSettings settings{2, 0, "C:\\a\\tone.wav"};
        MusicPause(player, c.source);
        EXPECT_EQ(mci().commands(), c.pause) << c.what;
        mci().calls.clear();
        MusicResume(player, settings, c.source);
        EXPECT_EQ(mci().commands(), c.resume) << c.what;
        for (const MciCall& call : mci().calls) EXPECT_FALSE(call.hasBuffer) << c.what;
    }
}

TEST_F(MusicPauseTest, ADeviceWithoutResumePlaysOnFromWhereItStands) {
    mci().answers["resume cdaudio"] = {274, ""};  // unsupported function
    mci().answers["resume MP3Play"] = {274, ""};
    CdResume(player);
    Mp3Resume(player);
    EXPECT_EQ(mci().commands(), (Commands{"resume cdaudio", "play cdaudio", "resume MP3Play", "play MP3Play"}));
}

// The looping WAV has no place to hold: it stops, and loops again from its start when the display is back.
TEST_F(MusicPauseTest, WavStopsAndLoopsAgain) {
    MusicSettings settings{2, 0, "C:\\a\\rain.wav"};
    MusicPause(player, MusicSource::kWav);
    MusicResume(player, settings, MusicSource::kWav);
    ASSERT_EQ(mci().sounds.size(), 2u);
    EXPECT_EQ(mci().sounds[0].name, std::nullopt);
    EXPECT_EQ(mci().sounds[0].flags, 0u);
    EXPECT_EQ(mci().sounds[1].name, std::optional<std::string>("C:\\a\\rain.wav"));
    EXPECT_EQ(mci().sounds[1].flags, 1u | 8u);  // async, loop
}

}  // namespace
