// The portable code page 932 conversion and settings file format against the system's own:
// MultiByteToWideChar and WideCharToMultiByte, GetPrivateProfileStringA and
// WritePrivateProfileStringA on the same bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cp932_conversion.h"
#include "profile_text.h"

namespace {

const std::string kType = "BGM区分";
const std::string kTrack = "BGMﾘﾋﾟｰﾄ";
const std::string kFile = "BGMﾌｧｲﾙ";

// Each byte becomes two uppercase hex digits and a space, so "A\x81" gives "41 81 ". The 4-char
// buffer holds those three characters plus snprintf's NUL.
std::string hex(const std::string& bytes) {
    std::string out;
    char two[4];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02X ", b);
        out += two;
    }
    return out;
}

// Converts with code page 932 and no flags into at most 8 units. A failing call returns 0, so the
// result is then empty.
std::u16string systemUtf16(const std::string& bytes) {
    wchar_t units[8] = {};
    const int count = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), units, 8);
    return std::u16string(reinterpret_cast<const char16_t*>(units), count);
}

// The system's bytes for `text` when they are exact: no default character used and reading
// them back gives the same units.
std::optional<std::string> systemExactCp932(const std::u16string& text) {
    char bytes[16] = {};
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps the system from writing a lookalike character. A default
    // character it falls back to is reported through usedDefault instead.
    const int count = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text.data()),
                                          static_cast<int>(text.size()), bytes, sizeof bytes, nullptr, &usedDefault);
    const std::string written(bytes, count);
    // The read-back catches one-way mappings that use no default character. A failed conversion
    // gives count 0 and an empty `written`, which never equals non-empty text, so it also yields
    // nullopt.
    if (usedDefault || systemUtf16(written) != text) return std::nullopt;
    return written;
}

// Covers all 256 single bytes and all 65536 two-byte sequences. Single-byte mismatches each fail
// on their own; two-byte mismatches are counted and checked in total below.
TEST(Cp932Conversion, ReadsEveryOneAndTwoByteSequenceAsTheSystem) {
    int differences = 0;
    for (unsigned first = 0; first <= 0xFF; ++first) {
        const std::string one(1, static_cast<char>(first));
        EXPECT_EQ(utf16FromCp932(one), systemUtf16(one)) << hex(one);
        for (unsigned second = 0; second <= 0xFF; ++second) {
            const std::string two{static_cast<char>(first), static_cast<char>(second)};
            // The && short-circuit counts every mismatch but reports only the first 20, which
            // keeps the output bounded while the final count stays exact.
            if (utf16FromCp932(two) != systemUtf16(two) && ++differences <= 20) ADD_FAILURE() << hex(two);
        }
    }
    EXPECT_EQ(differences, 0);
}

// Tries every 16-bit unit, lone surrogates included. Comparing the optionals requires nullopt
// exactly where the system is not exact, and identical bytes everywhere else.
TEST(Cp932Conversion, WritesEveryUtf16UnitAsTheSystemWritesItExactly) {
    int differences = 0, exact = 0;
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string text(1, static_cast<char16_t>(unit));
        const std::optional<std::string> system = systemExactCp932(text);
        // The bool adds 0 or 1.
        exact += system.has_value();
        if (cp932FromUtf16(text) != system && ++differences <= 20)
            ADD_FAILURE() << "U+" << std::hex << unit << ": system " << (system ? hex(*system) : "none");
    }
    EXPECT_EQ(differences, 0);
    // Pins how many units the system converts exactly. A system table that lost mappings would
    // fail here even if both sides agreed on it.
    EXPECT_EQ(exact, 9402);
}

// Code page 932 has no character outside the BMP: every pair, and every surrogate alone, is refused.
TEST(Cp932Conversion, RefusesSurrogatePairsAsTheSystemDoes) {
    // The strides sample the ranges instead of covering all pairs. 0x3FF / 0x35 gives 20 high
    // values and 0x3FF / 0x3B gives 18 low values, 360 pairs in all, each starting at the range's
    // first unit.
    for (unsigned high = 0xD800; high <= 0xDBFF; high += 0x35) {
        for (unsigned low = 0xDC00; low <= 0xDFFF; low += 0x3B) {
            const std::u16string pair{static_cast<char16_t>(high), static_cast<char16_t>(low)};
            EXPECT_EQ(systemExactCp932(pair), std::nullopt);
            EXPECT_EQ(cp932FromUtf16(pair), std::nullopt);
            // The pair between ASCII letters must make the whole conversion fail, not just drop
            // the pair.
            EXPECT_EQ(cp932FromUtf16(u"a" + pair + u"b"), std::nullopt);
        }
    }
}

// A folder of the test's own for settings files, emptied for each test.
class ProfileFiles : public testing::Test {
protected:
    // GetTempPathA's result ends in a backslash, so the folder name is appended directly.
    // CreateDirectoryA failing because the folder already exists is ignored.
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "tessellarium-profile-text\\";
        CreateDirectoryA(folder_.c_str(), nullptr);
    }

    // The numbered names let each case use a file of its own. The name also carries non-ASCII
    // text.
    std::string path(int number) const { return folder_ + "テセラリウム" + std::to_string(number) + ".ini"; }

    // `bytes` as a file, or no file at all.
    void put(const std::string& file, const std::optional<std::string>& bytes) {
        // Deleting first makes a nullopt case mean no file even if an earlier test or run left
        // one. A failed delete of a missing file is ignored.
        DeleteFileA(file.c_str());
        if (!bytes) return;
        FILE* out = std::fopen(file.c_str(), "wb");
        // ASSERT_NE in a void helper returns only from put, not from the test.
        ASSERT_NE(out, nullptr) << file;
        std::fwrite(bytes->data(), 1, bytes->size(), out);
        std::fclose(out);
    }

    // A file that cannot be opened reads as empty, the same as an empty file.
    std::string contents(const std::string& file) {
        std::string bytes;
        if (FILE* in = std::fopen(file.c_str(), "rb")) {
            char block[4096];
            for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, n);
            std::fclose(in);
        }
        return bytes;
    }

    // As the settings store reads: a zeroed 256-byte buffer, up to its first NUL.
    static std::string systemValue(const std::string& file, const std::string& section, const std::string& key) {
        // Zeroing and the "" default give an empty result for a missing file, section or key.
        char value[256] = {};
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, file.c_str());
        // strnlen is bounded by the buffer, so a buffer with no NUL still yields at most 256
        // bytes.
        return std::string(value, strnlen(value, sizeof value));
    }

    // Resets the file to `start`, lets the system write one value, and returns the bytes it
    // leaves. EXPECT_TRUE records a failed write but still returns the file as it stands.
    std::string systemWritten(int number, const std::optional<std::string>& start, const std::string& section,
                              const std::string& key, const std::string& value) {
        const std::string file = path(number);
        put(file, start);
        EXPECT_TRUE(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()));
        return contents(file);
    }

    std::string folder_;
};

// One section of three keys, with a blank after "=" in two values and backslashes in the path
// value.
const std::string kStored = "[Section]\r\n" + kType + "= 1\r\n" + kTrack + "= 2\r\n" + kFile + "=C:\\音楽\\表.mp3\r\n";

TEST_F(ProfileFiles, ValuesReadAsTheSystemReadsThem) {
    // 254 single bytes put the next character at the end of the 256-byte buffer systemValue reads
    // into. The later cases with one fewer 'a', or with one-byte characters, move that boundary
    // relative to double-byte characters.
    const std::string a254(254, 'a');
    struct Case {
        std::optional<std::string> file;
        std::string section, key;
    };
    // The cases vary file presence, letter case of section and key, blanks around names and
    // values, quotes, comment lines, LF-only and CR-only line ends, a last line without an end,
    // repeated keys and sections, stray brackets, keys before any section, and values longer than
    // the buffer.
    const Case cases[] = {
        {kStored, "Section", kType},
        {kStored, "Section", kTrack},
        {kStored, "Section", kFile},
        {std::nullopt, "Section", kType},
        {"", "Section", kType},
        {kStored, "Other", kType},
        {"[sEcTiOn]\r\nbgm区分=x\r\n", "Section", kType},
        {"[Section]\r\nＢＧＭ=x\r\n", "Section", "ｂｇｍ"},
        {"[Section]\r\nΑ=x\r\n", "Section", "α"},
        {"[Section]\r\n\xEE\xEF=x\r\n", "Section", "\xFA\x40"},
        {"[Section]\r\n\x85\x40=x\r\n", "Section", "\x85\x41"},
        {"  [ Section ]  \r\n \t" + kType + " \v= \f v a \x1A\r\n", " Section ", "\t" + kType + " "},
        {"[Section]\r\n" + kType + "=　v　\r\n", "Section", kType},
        {"[Section]\r\n" + kType + "=\r\n" + kTrack + "\r\n" + kTrack + "=1\r\n", "Section", kType},
        {"[Section]\r\n" + kTrack + "\r\n" + kTrack + "=1\r\n", "Section", kTrack},
        {"[Section]\r\n" + kFile + "=a=b\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "= \"C:\\a b.mp3\" \r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "='x'\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=\" x \"\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=\"\"x\"\"\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=\"x'\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=\"\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=\"x\"y\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=\"ソ\"\r\n", "Section", kFile},
        {"[Section]\r\n" + kType + "=1\r\nbgm区分=2\r\n", "Section", kType},
        {"[Section]\r\n" + kType + "=1\r\n[Other]\r\n[section]\r\n" + kTrack + "=2\r\n", "Section", kTrack},
        {"[Section]\r\n;" + kType + "=1\r\n", "Section", kType},
        {"[Section]\r\n;" + kType + "=1\r\n", "Section", ";" + kType},
        {"[Section]\n" + kType + "=1\n" + kTrack + "=2\n", "Section", kTrack},
        {"[Section]\r" + kType + "=1\r" + kTrack + "=2\r", "Section", kTrack},
        {"[Section]\r\r\n" + kType + "=1\r\n\n" + kTrack + "=2\r", "Section", kTrack},
        {"[Section]\r\n" + kType + "=1", "Section", kType},
        {"[Section]\r\n" + kType + "=\x81\n" + kTrack + "=2\r\n", "Section", kType},
        {"[Section]\r\n" + kType + "=\x85\x40\xED\x40\x81 x\x80\xA0\xFD\r\n", "Section", kType},
        {"[Section]\r\n" + kType + "=\x81\r\n", "Section", kType},
        {"[X]tail\r\nk=3\r\n", "X", "k"},
        {"[Y]z=4\r\nd=5\r\n", "Y", "z"},
        {"[Sec]tion]\r\nk=1\r\n", "Sec]tion", "k"},
        {"[Section]\r\n[Sec\r\nk=2\r\n", "Section", "k"},
        {"k=top\r\n[Section]\r\nk=in\r\n", "", "k"},
        {"[Section]\r\n" + kFile + "=" + std::string(300, 'x') + "\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=" + a254 + "あいう\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=" + a254.substr(1) + "あいう\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=" + a254 + "ｱｲｳ\r\n", "Section", kFile},
        {"[Section]\r\n" + kFile + "=" + std::string(200, 'x') + "表" + std::string(100, 'y') + "\r\n", "Section", kFile},
    };
    // Gives each case its own file and names the case in a failure.
    int number = 0;
    for (const Case& c : cases) {
        const std::string file = path(++number);
        put(file, c.file);
        // A missing file is handed to profileValue as "", so the portable reader must treat it
        // like an empty file.
        EXPECT_EQ(profileValue(c.file.value_or(""), c.section, c.key), systemValue(file, c.section, c.key))
            << "case " << number << ": " << hex(c.file.value_or("(no file)"));
    }
}

// Starting files as the system itself writes them: CR LF lines, "key=value", no blank lines.
TEST_F(ProfileFiles, FilesWrittenAsTheSystemWritesThem) {
    // The form the system writes: CR LF lines and no blanks around "=".
    const std::string normal = "[Section]\r\n" + kType + "=1\r\n" + kTrack + "=2\r\n" + kFile + "=C:\\a.mp3\r\n";
    struct Case {
        std::optional<std::string> file;
        std::string section, key, value;
    };
    // The cases cover a new file, a changed value, an empty or quoted value, a value with trailing
    // blanks, matching by letter case, a new key or section, a section that is not last, a file
    // without a final line end, repeated keys and sections, and a 300-byte value.
    const Case cases[] = {
        {std::nullopt, "Section", kType, "1"},
        {"", "Section", kType, "1"},
        {normal, "Section", kType, "3"},
        {normal, "Section", kTrack, "-1"},
        {normal, "Section", kFile, "C:\\音楽\\表.mp3"},
        {normal, "Section", kFile, ""},
        {normal, "Section", kFile, "\"q\""},
        {normal, "Section", kFile, "x  "},
        {normal, "section", "bgm区分", "4"},
        {normal, "Section", "New", "n"},
        {normal, "NewSec", kType, "1"},
        {"[Section]\r\n" + kType + "=1\r\n[Other]\r\na=1\r\n", "Section", kTrack, "2"},
        {"[Section]\r\n" + kType + "=1\r\n[Other]\r\na=1\r\n", "Other", "b", "2"},
        {"[Other]\r\na=1\r\n", "Section", kType, "1"},
        {"[Other]\r\na=1", "Section", kType, "1"},
        {"[Section]\r\n" + kType + "=1", "Section", kTrack, "2"},
        {"[Section]\r\n" + kType + "=a\r\n" + kType + "=b\r\n", "Section", kType, "z"},
        {"[Section]\r\n" + kType + "=a\r\n[Section]\r\n" + kTrack + "=c\r\n", "Section", kTrack, "z"},
        {normal, "Section", kType, "\x85\x40\xED\x40"},
        {normal, "Section", kFile, std::string(300, 'x')},
    };
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        // Comparing hex strings makes a mismatch print the bytes of both files.
        EXPECT_EQ(hex(withProfileValue(c.file.value_or(""), c.section, c.key, c.value)),
                  hex(systemWritten(number, c.file, c.section, c.key, c.value)))
            << "case " << number;
    }
}

// The one difference known from Windows: Wine drops a value's leading blanks where Windows keeps
// them (" 1" is stored as "1"). The writer keeps them, so Wine's file is the writer's file for the
// value without them, and both read back alike.
TEST_F(ProfileFiles, WineDropsALeadingBlankThatTheWriterKeeps) {
    const std::string start = "[Section]\r\n" + kType + "=0\r\n";
    const std::string values[] = {" 1", "  x  ", "\t2"};
    int number = 100;
    for (const std::string& value : values) {
        const std::string wine = systemWritten(++number, start, "Section", kType, value);
        const std::string ours = withProfileValue(start, "Section", kType, value);
        // The index of the first non-blank. For "  x  " it is 2, so the stripped value is "x  "
        // with its trailing blanks kept.
        const size_t blanks = value.find_first_not_of(" \t");
        // The writer stores the value exactly as given.
        EXPECT_EQ(ours, "[Section]\r\n" + kType + "=" + value + "\r\n");
        EXPECT_EQ(wine, withProfileValue(start, "Section", kType, value.substr(blanks)));
        // path(number + 50) gives files 151 to 153, apart from Wine's 101 to 103, so both files
        // exist side by side for reading.
        put(path(number + 50), ours);
        // Both the value that keeps its blanks and the one without them must read back alike
        // through the system reader.
        EXPECT_EQ(systemValue(path(number + 50), "Section", kType), systemValue(path(number), "Section", kType));
    }
}

// Wine writes the whole file again from what it read, so a file not in its own form comes back
// changed everywhere (blanks around "=", LF and CR lines, blank lines, undefined codes); the
// writer changes only the one line, as the settings file needs. Every key still reads alike.
TEST_F(ProfileFiles, FilesInOtherFormsReadAlikeAfterAWrite) {
    const std::string starts[] = {
        kStored,
        "; note\r\n  [ section ]  \r\n  bgm区分  =  0  \r\n\r\n" + kTrack + "\n" + kFile + " = \"q\" \rlast=x\r\n",
        "[Other]\r\nx=\x85\x40\xED\x40\x81 y\r\n\r\n[Section]\n" + kType + "=0\n",
    };
    const std::string keys[] = {kType, kTrack, kFile, "last", "x", "; note"};
    int number = 200;
    for (const std::string& start : starts) {
        // Two distinct numbers per start, for example 201 and 202, keep the Wine file and the
        // writer's file apart.
        const int wineFile = ++number, ourFile = ++number;
        const std::string wine = systemWritten(wineFile, start, "Section", kType, "5");
        const std::string ours = withProfileValue(start, "Section", kType, "5");
        // The two files must differ, so the read-back checks below compare two different byte
        // forms.
        EXPECT_NE(wine, ours) << hex(start);
        put(path(ourFile), ours);
        // Both sections and every key are checked, including keys some starts lack, so absent keys
        // must also read alike.
        for (const char* section : {"Section", "Other"})
            for (const std::string& key : keys)
                EXPECT_EQ(systemValue(path(ourFile), section, key), systemValue(path(wineFile), section, key))
                    << section << " " << key << " in " << hex(start);
        // The portable reader must find the new value in the writer's own output.
        EXPECT_EQ(profileValue(ours, "Section", kType), "5");
    }
}

}  // namespace
