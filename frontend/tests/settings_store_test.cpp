// Tests of the settings file: names, number format, loading and saving the music settings, and
// the file's code page 932 bytes, over files held in memory.
#include "settings_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_settings_files.h"

namespace {

// Written out here rather than taken from the store, so that a wrong byte shows.
const std::string kSection = "Section";
// The three keys are code page 932 byte strings compared byte for byte with what the store writes.
// settingsFile writes them in the order they are declared here: type, track, file.
const std::string kTypeKey = "\x42\x47\x4D\x8B\xE6\x95\xAA";       // BGM区分
const std::string kTrackKey = "\x42\x47\x4D\xD8\xCB\xDF\xB0\xC4";  // BGMﾘﾋﾟｰﾄ
const std::string kFileKey = "\x42\x47\x4D\xCC\xA7\xB2\xD9";       // BGMﾌｧｲﾙ
// Every SettingsStore in these tests is built over this folder. The first test checks that
// settingsFilePath gives kIniPath, the settings file inside it.
const std::u16string kFolder = u"C:\\Saver";
const std::u16string kIniPath = u"C:\\Saver\\\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.ini";  // C:\Saver\テセラリウム.ini
const std::u16string kAppData = u"C:\\Users\\Yuki\\AppData\\Roaming";
// The per-user file under the user folder. The fake reports a user folder only when a test sets
// files.appData, so this path matters only in those tests.
const std::u16string kUserIniPath = kAppData + u"\\Tessellarium\\\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.ini";
// kSongBytes and kSong are one path in two encodings. Loading kSongBytes must give kSong, and
// saving kSong must write kSongBytes.
const std::string kSongBytes = "C:\\\x89\xB9\x8A\x79\\\x8B\xC8.mp3";  // C:\音楽\曲.mp3
const std::u16string kSong = u"C:\\\u97F3\u697D\\\u66F2.mp3";

// Turns bytes into uppercase hex pairs, each followed by a space, so a failed comparison shows
// which byte differs. For example, "\x42\x8B" gives "42 8B ".
std::string hex(const std::string& bytes) {
    std::string out;
    // Reading each byte as unsigned char keeps bytes of 0x80 and above from going negative, so c
    // >> 4 stays between 0 and 15.
    for (unsigned char c : bytes) {
        static const char digits[] = "0123456789ABCDEF";
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

// A settings file as the system writes it: its section, then each key given, in this order.
std::string settingsFile(std::optional<std::string> type, std::optional<std::string> track,
                         std::optional<std::string> file, const std::string& section = kSection) {
    // Lines end in CRLF with no blanks around '='. A key given as "" still appears as "key=" with
    // nothing after it, while nullopt leaves the line out.
    std::string bytes = "[" + section + "]\r\n";
    if (type) bytes += kTypeKey + "=" + *type + "\r\n";
    if (track) bytes += kTrackKey + "=" + *track + "\r\n";
    if (file) bytes += kFileKey + "=" + *file + "\r\n";
    return bytes;
}

// Each field is compared on its own, so a failure names the field that differs.
void expectSettings(const MusicSettings& actual, const MusicSettings& expected) {
    EXPECT_EQ(actual.bgmType, expected.bgmType);
    EXPECT_EQ(actual.bgmRepeatTrack, expected.bgmRepeatTrack);
    EXPECT_EQ(actual.bgmFile, expected.bgmFile);
}

// files is declared before store, and members are built in declaration order, so files exists
// before store's initializer uses it.
class SettingsStoreTest : public ::testing::Test {
protected:
    FakeSettingsFiles files;
    SettingsStore store{files, kFolder};
};

TEST_F(SettingsStoreTest, TheFileBesideTheProgramHoldsTheKeysAsCodePage932Bytes) {
    EXPECT_EQ(store.settingsFilePath(), kIniPath);
    // The aggregate order is type, track, file. The type 2 is written as " 2" and the track -1 as
    // "-1", following settingNumberText.
    ASSERT_TRUE(store.SaveSettings({2, -1, kSong}));
    // The keys in the file's order, each written once: what the system's profile calls leave.
    EXPECT_EQ(hex(files.files[kIniPath]), hex(settingsFile(" 2", "-1", kSongBytes)));
    // One rewrite per key: saving the three keys rewrites the same file three times.
    EXPECT_EQ(files.rewrites, (std::vector<std::u16string>{kIniPath, kIniPath, kIniPath}));
}

TEST_F(SettingsStoreTest, AnEmptyPathIsWrittenAsAnEmptyValue) {
    ASSERT_TRUE(store.SaveSettings({0, 0, u""}));
    // An empty path still writes its key with nothing after '='. Both zeros get the leading space
    // that non-negative numbers carry.
    EXPECT_EQ(hex(files.files[kIniPath]), hex(settingsFile(" 0", " 0", "")));
}

// The table pins down the rule: blanks around the number, an optional sign, a fraction and an
// exponent are allowed. The value is rounded down toward minus infinity and must fit in int16_t.
// For example, "-0.5" floors to -1, and "32767.99" floors to 32767.
TEST(ReadSettingNumber, TakesAWholeDecimalNumberRoundedDown) {
    struct Case {
        std::u16string text;
        std::optional<int16_t> number;
    };
    const Case cases[] = {
        {u"2", 2},
        {u" 2", 2},
        {u"\t2 ", 2},
        {u"+2", 2},
        {u"1.9", 1},
        {u"-0.5", -1},
        {u"-.5", -1},
        {u".5", 0},
        {u"5.", 5},
        {u"-0", 0},
        {u"007", 7},
        {u"32767", 32767},
        {u"32767.99", 32767},
        {u"32768", std::nullopt},
        {u"-32768", -32768},
        {u"-32767.5", -32768},
        {u"-32768.5", std::nullopt},  // rounds down to -32769
        {u"-32769", std::nullopt},
        // An exponent is part of a decimal number.
        {u"1e2", 100},
        {u"15e-1", 1},
        {u"-1e-9", -1},
        {u"1e5", std::nullopt},
        {u"12e", std::nullopt},
        {u"abc", std::nullopt},
        {u"12abc", std::nullopt},
        {u"2 2", std::nullopt},
        {u"- 2", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"0x10", std::nullopt},
        {u"1,000", std::nullopt},
        {u"", std::nullopt},
        {u" ", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        // Characters beyond ASCII are never digits or blanks: a full-width "２", "2" and an
        // ideographic space, "・" (what an undefined code reads as), a private-use character.
        {u"\uFF12", std::nullopt},
        {u"2\u3000", std::nullopt},
        {u"\u30FB", std::nullopt},
        {u"\uF8F3" u"2", std::nullopt},
    };
    // PrintToString names the failing text, since the cases share one loop.
    for (const Case& c : cases)
        EXPECT_EQ(readSettingNumber(c.text), c.number) << testing::PrintToString(c.text);
}

// Each text has 10240 digits, far more than any integer type holds. These cases show that leading
// zeros and fraction digits are dropped rather than collected, and that only the result's range
// decides failure.
TEST(ReadSettingNumber, LongTextsAreReadWithoutOverflow) {
    const std::u16string nines(10240, u'9');
    const std::u16string zeros(10240, u'0');
    EXPECT_EQ(readSettingNumber(nines), std::nullopt);
    EXPECT_EQ(readSettingNumber(u"-" + nines), std::nullopt);
    EXPECT_EQ(readSettingNumber(zeros + u"2"), 2);
    EXPECT_EQ(readSettingNumber(u"2." + nines), 2);
    EXPECT_EQ(readSettingNumber(u"-0." + zeros + u"1"), -1);
    // An exponent of 10240 nines on 1 is out of range.
    EXPECT_EQ(readSettingNumber(u"1e" + nines), std::nullopt);
    // On 0 the same exponent still gives 0, because the exponent's size alone is no failure.
    EXPECT_EQ(readSettingNumber(u"0e" + nines), 0);
    EXPECT_EQ(readSettingNumber(u"3" + std::u16string(10240, u' ')), 3);
    // The full-width nines are no digits, however many there are.
    EXPECT_EQ(readSettingNumber(std::u16string(10240, u'\uFF19')), std::nullopt);
}

// Non-negative values get a space where a minus sign would stand, for example 30 gives " 30".
// Negative values start with '-' directly.
TEST(SettingNumberText, PutsASpaceBeforeNumbersNotNegative) {
    const std::pair<int, std::u16string> cases[] = {
        {0, u" 0"}, {2, u" 2"}, {30, u" 30"}, {32767, u" 32767"}, {-1, u"-1"}, {-32768, u"-32768"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(settingNumberText(value), text) << value;
}

// FileExists drops at most one trailing backslash before asking the files. So "C:\Music\\" is
// asked about as "C:\Music\", and "\" alone as "".
TEST_F(SettingsStoreTest, FileExistsDropsOneTrailingBackslash) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\Music\\", u"C:\\Music"},
        {u"C:\\Music\\\\", u"C:\\Music\\"},
        {u"C:\\Music", u"C:\\Music"},
        {u"\\", u""},
        // 表 and ソ end in the byte 0x5C in code page 932; in UTF-16 they are characters of their own.
        {u"C:\\\u8868", u"C:\\\u8868"},
        {u"C:\\\u8868\\", u"C:\\\u8868"},
        {u"C:\\\u30BD\\", u"C:\\\u30BD"},
    };
    for (const auto& [path, opened] : cases) {
        SCOPED_TRACE(testing::PrintToString(path));
        // Only the expected path is readable, so the true answer proves FileExists asked about
        // that path. The false answer after clearing shows the result came from the files.
        files.otherReadableFiles = {opened};
        EXPECT_TRUE(store.FileExists(path));
        files.otherReadableFiles.clear();
        EXPECT_FALSE(store.FileExists(path));
    }
}

// One load scenario. before is what the caller's settings hold going in, readable lists the paths
// canOpen accepts, and after is the expected result.
struct LoadCase {
    const char* name;
    MusicSettings before;
    // Values in the settings file, as bytes; nullopt leaves the key out, and the file is
    // missing when all three are left out.
    std::optional<std::string> type, track, file;
    std::vector<std::u16string> readable;
    MusicSettings after;
};

// The rules shown by the table: a missing file or an empty value resets a field to 0 or "", while
// an unreadable number keeps the earlier value. A sound path that cannot be opened is cleared, and
// kind 2 then falls back to 0. Kind 1 and unknown kinds such as 7 stay as read.
TEST_F(SettingsStoreTest, LoadSettingsFollowsTheFileAndKeepsWhatCannotBeRead) {
    const std::string garbage(10240, 'x');
    const std::string nines(10240, '9');
    const std::string longPath = "C:\\" + std::string(300, 'a');
    // "C:\" is 3 bytes plus 252 'a', so 255 bytes: the longest value a read keeps.
    const std::u16string longPathAsRead = u"C:\\" + std::u16string(252, u'a');  // 255 bytes
    const LoadCase cases[] = {
        {"no settings file", {0, 0, u""}, {}, {}, {}, {}, {0, 0, u""}},
        {"missing keys reset earlier values", {1, 5, u"C:\\old.wav"}, {}, {}, {}, {u"C:\\old.wav"}, {0, 0, u""}},
        {"empty values reset earlier values", {1, 5, u"C:\\old.wav"}, "", "", "", {u"C:\\old.wav"}, {0, 0, u""}},
        {"sound file present", {}, "2", "0", kSongBytes, {kSong}, {2, 0, kSong}},
        {"as written, with leading spaces", {}, " 2", " 30", kSongBytes, {kSong}, {2, 30, kSong}},
        {"sound file deleted", {}, "2", "3", kSongBytes, {}, {0, 3, u""}},
        {"sound file empty", {}, "2", "3", "", {kSong}, {0, 3, u""}},
        {"CD with no sound file", {}, "1", "4", "", {}, {1, 4, u""}},
        {"CD with a deleted sound file", {}, "1", "4", kSongBytes, {}, {1, 4, u""}},
        {"1.9 rounds down", {}, "1.9", "", "", {}, {1, 0, u""}},
        {"-0.5 rounds down", {}, "-0.5", "", "", {}, {-1, 0, u""}},
        {"abc leaves 0", {}, "abc", "", "", {}, {0, 0, u""}},
        {"abc leaves an earlier value", {1, 6, u""}, "abc", "abc", "", {}, {1, 6, u""}},
        {"unknown kind stays", {}, "7", "", kSongBytes, {}, {7, 0, u""}},
        {"negative track", {}, "1", "-1", "", {}, {1, -1, u""}},
        {"track at the lower limit", {}, "1", "-32768", "", {}, {1, -32768, u""}},
        {"track beyond 16 bits", {0, 5, u""}, "1", "32768", "", {}, {1, 5, u""}},
        {"huge track", {0, 5, u""}, "1", "99999999999999999999", "", {}, {1, 5, u""}},
        {"10 KB of garbage", {1, 4, u"C:\\old.wav"}, garbage, nines, garbage, {}, {1, 4, u""}},
        // The unreadable kind stays 2 until the sound file turns out to be missing.
        {"garbage kind over 2, file missing", {2, 4, kSong}, garbage, "", garbage, {kSong}, {0, 0, u""}},
        // Full-width "２" and "2" with a full-width space are no numbers.
        {"full-width digits", {1, 2, u""}, "\x82\x51", "2\x81\x40", "", {}, {1, 2, u""}},
        {"bytes invalid in code page 932", {1, 2, u""}, "\x81", "\xFF\xFE", "\x80\xFF\xA0", {}, {1, 2, u""}},
        {"a folder is no sound file", {}, "2", "", "C:\\Music\\", {}, {0, 0, u""}},
        {"trailing backslash is tested without it", {}, "2", "", kSongBytes + "\\", {kSong}, {2, 0, kSong + u"\\"}},
        {"a path ending in 0x5C inside a character", {}, "2", "", "C:\\\x95\x5C", {u"C:\\\u8868"},
         {2, 0, u"C:\\\u8868"}},
        {"a long path is taken as the file's format cuts it", {}, "2", "", longPath, {longPathAsRead},
         {2, 0, longPathAsRead}},
    };
    // Each case gets its own FakeSettingsFiles and store, shadowing the fixture's members, so no
    // case sees another's files.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettingsFiles files;
        // The file is written only when some key is given, matching LoadCase's rule that leaving
        // out all three means no file.
        if (c.type || c.track || c.file) files.files[kIniPath] = settingsFile(c.type, c.track, c.file);
        files.otherReadableFiles.insert(c.readable.begin(), c.readable.end());

        MusicSettings settings = c.before;
        SettingsStore(files, kFolder).LoadSettings(settings);
        expectSettings(settings, c.after);
        // Loading never rewrites a file, even when it resets values.
        EXPECT_TRUE(files.rewrites.empty());
    }
}

// A same-named file in another folder is ignored. A file at kIniPath whose keys sit under another
// section also gives defaults, so the keys are read only from kSection.
TEST_F(SettingsStoreTest, LoadSettingsReadsOnlyTheFileInTheProgramFolder) {
    files.files[u"C:\\Other\\\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.ini"] = settingsFile("1", "9", {});
    files.files[kIniPath] = settingsFile("1", {}, {}, "Other");
    MusicSettings settings{};
    store.LoadSettings(settings);
    expectSettings(settings, {0, 0, u""});
}

TEST_F(SettingsStoreTest, WhatIsSavedLoadsBack) {
    files.otherReadableFiles.insert(kSong);
    const MusicSettings cases[] = {
        {2, 30, kSong}, {1, -32768, u""}, {0, 32767, u""}, {7, 0, kSong}, {1, 0, kSong},
    };
    for (const MusicSettings& saved : cases) {
        SCOPED_TRACE(saved.bgmType);
        ASSERT_TRUE(store.SaveSettings(saved));
        // loaded starts from values different from every case, so each field must come from the
        // file and not stay from before.
        MusicSettings loaded{5, 5, u"C:\\old.wav"};
        store.LoadSettings(loaded);
        expectSettings(loaded, saved);
    }
}

// A path with no code page 932 form is refused rather than written with substitute characters.
// Keys are written in order, so the save fails at the path after the type and track were already
// changed: a save is not all or nothing.
TEST_F(SettingsStoreTest, ATextTheFileCannotHoldIsNotWritten) {
    files.files[kIniPath] = settingsFile(" 1", " 3", kSongBytes);
    // 없음.mp3: Korean has no code page 932 form; written as "?" it would name another file.
    EXPECT_FALSE(store.WriteIni(kSettingsSection, kBgmFileKey, u"C:\\\uC5C6\uC74C.mp3", kIniPath));
    EXPECT_FALSE(store.SaveSettings({2, 0, u"C:\\\uC5C6\uC74C.mp3"}));
    // The two numbers before it were written; the path stays as it was.
    EXPECT_EQ(hex(files.files[kIniPath]), hex(settingsFile(" 2", " 0", kSongBytes)));
}

// A path is kept as it is when its code page 932 form fits: 254 bytes fit and 256 do not.
// Otherwise the short form the files report is used, and with neither the result is nullopt.
TEST_F(SettingsStoreTest, StorableSoundPathIsThePathElseItsShortFormElseNothing) {
    const std::u16string korean = u"C:\\Music\\\uC5C6\uC74C.mp3";  // no code page 932 form
    const std::u16string deep = u"C:\\" + std::u16string(300, u'a') + u".mp3";
    const std::u16string deepJapanese = u"C:\\" + std::u16string(127, u'\u66F2') + u".mp3";  // 2 bytes each: 260
    // shortForms maps a long path to the short form the fake reports for it.
    files.shortForms[korean] = u"C:\\Music\\0C5C~1.MP3";
    files.shortForms[deep] = u"C:\\AAAAAA~1.MP3";
    files.shortForms[deepJapanese] = u"C:\\" + std::u16string(200, u'x');  // too long as well
    struct Case {
        std::u16string path;
        std::optional<std::u16string> stored;
    };
    const Case cases[] = {
        {kSong, kSong},
        {u"C:\\" + std::u16string(251, u'a'), u"C:\\" + std::u16string(251, u'a')},  // 254 bytes
        {korean, u"C:\\Music\\0C5C~1.MP3"},
        {deep, u"C:\\AAAAAA~1.MP3"},
        {deepJapanese, u"C:\\" + std::u16string(200, u'x')},
        {u"C:\\Music\\\uC5C6.mp3", std::nullopt},  // no short form
        {u"C:\\" + std::u16string(253, u'a'), std::nullopt},  // 256 bytes, no short form
    };
    for (const Case& c : cases) EXPECT_EQ(store.storableSoundPath(c.path), c.stored) << testing::PrintToString(c.path);
}

// ---- the user's own file, where the folder beside the program cannot be written ----

struct SaveCase {
    const char* name;
    // Whether the user folder exists, whether the file beside the program and the user's file can
    // be written, and whether the user's file already exists.
    bool hasUserFolder, besideWritable, ownExists, ownWritable;
    bool saved;
    // The file the save should go to, or nullopt when nothing may be written.
    std::optional<std::u16string> writtenTo;
};

// The user's own file wins once it exists, even where the folder beside the program is writable.
// Without it, the file beside the program is used if writable, and otherwise a new user file. An
// existing but unwritable user file fails the save without falling back.
TEST_F(SettingsStoreTest, SaveSettingsWritesBesideTheProgramElseTheUsersOwnFile) {
    const SaveCase cases[] = {
        {"a portable copy writes beside itself", true, true, false, true, true, kIniPath},
        {"no user folder: beside the program as before", false, true, false, true, true, kIniPath},
        {"an unwritable folder: the user's own file", true, false, false, true, true, kUserIniPath},
        {"the user's own file, once there, even where the folder is writable", true, true, true, true, true,
         kUserIniPath},
        {"neither can be written", true, false, false, false, false, {}},
        {"the user's own file there but unwritable: not beside either", true, true, true, false, false, {}},
        {"no user folder and an unwritable folder", false, false, false, true, false, {}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettingsFiles files;
        // An empty appData stands for having no user folder.
        if (c.hasUserFolder) files.appData = kAppData;
        if (!c.besideWritable) files.unwritable.insert(kIniPath);
        if (c.ownExists) files.files[kUserIniPath] = settingsFile("1", {}, {});
        if (!c.ownWritable) files.unwritable.insert(kUserIniPath);
        SettingsStore store(files, kFolder);

        EXPECT_EQ(store.SaveSettings({2, 4, kSong}), c.saved);
        if (c.writtenTo) {
            EXPECT_EQ(files.rewrites, std::vector<std::u16string>(3, *c.writtenTo));
            EXPECT_EQ(hex(files.files[*c.writtenTo]), hex(settingsFile(" 2", " 4", kSongBytes)));
            // The song is made readable only after the save, so the load keeps the path.
            // LoadSettings must then find the values in whichever file was written.
            files.otherReadableFiles.insert(kSong);
            MusicSettings loaded{};
            store.LoadSettings(loaded);
            expectSettings(loaded, {2, 4, kSong});
        } else {
            EXPECT_TRUE(files.rewrites.empty());
        }
    }
}

// The new user file is a copy of the unwritable file beside the program, with its other sections
// kept. The expected bytes show an existing key updated in place and new keys added after it
// within the section, before the next section. GetIni gives "0" for the stored " 0".
TEST_F(SettingsStoreTest, TheUsersNewFileStartsAsACopyOfTheOneBesideTheProgram) {
    files.appData = kAppData;
    files.files[kIniPath] = settingsFile({}, " 3", {}) + "[Administrator]\r\nNote=kept\r\n";
    files.unwritable.insert(kIniPath);
    ASSERT_TRUE(store.SaveSettings({1, 0, u""}));
    EXPECT_EQ(store.GetIni(u"Administrator", u"Note", kUserIniPath), u"kept");
    EXPECT_EQ(store.GetIni(kSettingsSection, kBgmRepeatTrackKey, kUserIniPath), u"0");
    EXPECT_EQ(hex(files.files[kUserIniPath]),
              hex("[Section]\r\n" + kTrackKey + "= 0\r\n" + kTypeKey + "= 1\r\n" + kFileKey +
                  "=\r\n[Administrator]\r\nNote=kept\r\n"));
    EXPECT_EQ(store.GetIni(kSettingsSection, kBgmRepeatTrackKey, kIniPath), u"3") << "the file beside the program stays";
}

// A file that cannot be read whole would be written back cut short: it is not written, and
// no copy of a part of it is made either.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadWholeIsNeverWritten) {
    for (bool hasUserFolder : {false, true}) {
        SCOPED_TRACE(hasUserFolder ? "with a user folder" : "without a user folder");
        FakeSettingsFiles files;
        if (hasUserFolder) files.appData = kAppData;
        files.files[kIniPath] = settingsFile(" 1", " 3", "") + "[Administrator]\r\nNote=kept\r\n";
        // unreadable makes readFile fail for the path while its bytes stay in files, so the checks
        // below can see whether anything changed.
        files.unreadable.insert(kIniPath);
        const std::string before = files.files[kIniPath];
        EXPECT_FALSE(SettingsStore(files, kFolder).SaveSettings({2, 4, kSong}));
        EXPECT_EQ(files.files[kIniPath], before);
        // No user file is made either, since it would start as a copy of a file that could not be
        // read whole.
        EXPECT_EQ(files.files.count(kUserIniPath), 0u);
        EXPECT_TRUE(files.rewrites.empty());
    }
}

// Only one file is read: the user's file with just a track gives type 0, not the 1 from the file
// beside the program. Loading never creates the user's file.
TEST_F(SettingsStoreTest, LoadSettingsReadsTheUsersOwnFileFirstAndMakesNone) {
    struct Case {
        const char* name;
        bool hasUserFolder, ownExists;
        MusicSettings after;
    };
    const Case cases[] = {
        {"the administrator's file beside the program is the default", true, false, {1, 3, u""}},
        {"the user's own file wins", true, true, {0, 7, u""}},
        {"no user folder: beside the program", false, false, {1, 3, u""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettingsFiles files;
        if (c.hasUserFolder) files.appData = kAppData;
        files.files[kIniPath] = settingsFile("1", "3", {});
        if (c.ownExists) files.files[kUserIniPath] = settingsFile({}, "7", {});
        MusicSettings loaded{};
        SettingsStore store(files, kFolder);
        store.LoadSettings(loaded);
        expectSettings(loaded, c.after);
        EXPECT_TRUE(files.rewrites.empty());
        // FileExists on the user's path tells whether loading made the file.
        EXPECT_EQ(store.FileExists(kUserIniPath), c.ownExists) << "reading makes no file";
    }
}

}  // namespace

namespace {

// The Windows layer reads a file through readWhole: a read that fails part way (a range another
// program has locked, a network share's error) gives nothing, never the part before it.
TEST(ReadWhole, AFailedReadIsNeverTakenForTheEnd) {
    struct Case {
        const char* name;
        // Each entry is a count of bytes read, 0 for the end, or nullopt for a failed read.
        std::vector<std::optional<size_t>> reads;  // what each call gives, in order
        std::optional<std::string> whole;
    };
    const Case cases[] = {
        {"an empty file", {0}, ""},
        {"two chunks", {4096, 10, 0}, std::string(4096, 'a') + std::string(10, 'b')},
        {"the first read fails", {std::nullopt}, std::nullopt},
        {"a read after the first fails", {4096, std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t call = 0;
        // The first read fills 'a' and later reads fill 'b', so the expected string shows where
        // each chunk landed.
        const std::optional<std::string> whole = readWhole([&](char* buffer, size_t capacity) -> std::optional<size_t> {
            EXPECT_LT(call, c.reads.size()) << "read on after the end or a failure";
            // A call past the script answers 0, ending the read, so a readWhole that keeps reading
            // fails the check above rather than looping forever.
            const std::optional<size_t> got = call < c.reads.size() ? c.reads[call] : std::optional<size_t>(0);
            if (got) std::fill(buffer, buffer + std::min(*got, capacity), call == 0 ? 'a' : 'b');
            ++call;
            return got;
        });
        EXPECT_EQ(whole, c.whole);
    }
}

}  // namespace
