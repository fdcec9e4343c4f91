// The music's pause and resume for a display that goes off and comes back, against the scripted MCI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music_pause.h"
#include "scripted_mci.h"

namespace {

using Commands = std::vector<std::u16string>;

class MusicPauseTest : public testing::Test {
protected:
    void SetUp() override {
        scripted = ScriptedMci{};
        scripted.waveDevices = 1;
    }
    ScriptedMci& mci() { return scripted; }
    ScriptedMci scripted;
    MusicPlayer player{scripted};
};

// Each source off and back on: exactly these commands, and no reply buffers.
TEST_F(MusicPauseTest, EachSourcePausesAndResumesInPlace) {
    struct Case {
        const char* what;
        RunMusic music;
        Commands pause, resume;
    };
    const Case cases[] = {
        {"CD", RunMusic::kCd, {u"pause cdaudio"}, {u"resume cdaudio"}},
        {"MP3", RunMusic::kMp3, {u"pause MP3Play"}, {u"resume MP3Play"}},
        {"WAV: MCI untouched", RunMusic::kWav, {}, {}},
        {"none", RunMusic::kNone, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        MusicSettings settings{2, 0, u"C:\\a\\tone.wav"};
        MusicPause(player, c.music);
        EXPECT_EQ(mci().commands(), c.pause) << c.what;
        mci().calls.clear();
        MusicResume(player, settings, c.music);
        EXPECT_EQ(mci().commands(), c.resume) << c.what;
        for (const MciCall& call : mci().calls) EXPECT_FALSE(call.hasBuffer) << c.what;
    }
}

TEST_F(MusicPauseTest, ADeviceWithoutResumePlaysOnFromWhereItStands) {
    mci().answers[u"resume cdaudio"] = {274, u""};  // unsupported function
    mci().answers[u"resume MP3Play"] = {274, u""};
    CdResume(player);
    Mp3Resume(player);
    EXPECT_EQ(mci().commands(), (Commands{u"resume cdaudio", u"play cdaudio", u"resume MP3Play", u"play MP3Play"}));
}

// The looping WAV has no place to hold: it stops, and loops again from its start when the display is back.
TEST_F(MusicPauseTest, WavStopsAndLoopsAgain) {
    MusicSettings settings{2, 0, u"C:\\a\\rain.wav"};
    MusicPause(player, RunMusic::kWav);
    MusicResume(player, settings, RunMusic::kWav);
    ASSERT_EQ(mci().sounds.size(), 2u);
    EXPECT_EQ(mci().sounds[0].file, std::nullopt);
    EXPECT_EQ(mci().sounds[0].flags, 0u);
    EXPECT_EQ(mci().sounds[1].file, std::optional<std::u16string>(u"C:\\a\\rain.wav"));
    EXPECT_EQ(mci().sounds[1].flags, 1u | 8u);  // async, loop
}

}  // namespace
