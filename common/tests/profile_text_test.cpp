// Tests of the settings file's format: values read and files written as the system's profile
// functions do (each case measured under Wine; tests/wine/text_conversion_test.cpp compares).
#include "profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The settings keys in code page 932 bytes; the katakana in kTrack and kFile are one-byte
// half-width characters.
const std::string kType = "BGM\x8B\xE6\x95\xAA";        // BGM区分
const std::string kTrack = "BGM\xD8\xCB\xDF\xB0\xC4";   // BGMﾘﾋﾟｰﾄ
const std::string kFile = "BGM\xCC\xA7\xB2\xD9";        // BGMﾌｧｲﾙ
// Two lines have a blank after '=', which reading trims away, so kType reads as "1".
const std::string kStored = "[Section]\r\n" + kType + "= 1\r\n" + kTrack + "= 2\r\n" + kFile + "=C:\\a.mp3\r\n";

TEST(ProfileValue, ReadsAsTheSystemDoes) {
    struct Case {
        const char* why;
        std::string file, section, key, value;
    };
    // Only ASCII letters fold case; full-width and Greek letters do not. Names compare as decoded
    // characters, so twin codes match, and undefined codes match each other because all of them
    // read as U+30FB. Blanks around names and values include \v, \f and 0x1A, besides spaces and
    // tabs. A lead byte swallows the byte after it, even a line feed or a space, and is given back
    // as 0x81 0x45. Missing files, sections and keys all give "".
    const Case cases[] = {
        {"a stored number", kStored, "Section", kType, "1"},
        {"a stored path", kStored, "Section", kFile, "C:\\a.mp3"},
        {"a missing file", "", "Section", kType, ""},
        {"a missing section", kStored, "Other", kType, ""},
        {"a missing key", kStored, "Section", "x", ""},
        {"ASCII case", "[sEcTiOn]\r\nbgm\x8B\xE6\x95\xAA=x\r\n", "Section", kType, "x"},
        {"full-width letters are not folded", "[Section]\r\n\x82\x60=x\r\n", "Section", "\x82\x81", ""},
        {"Greek letters are not folded", "[Section]\r\n\x83\x9F=x\r\n", "Section", "\x83\xBF", ""},
        {"names compare as characters: twin codes match", "[Section]\r\n\xEE\xEF=x\r\n", "Section", "\xFA\x40", "x"},
        {"names compare as characters: undefined codes match", "[Section]\r\n\x85\x40=x\r\n", "Section", "\x85\x41", "x"},
        {"blanks around names and values", "  [ Section ]  \r\n \t" + kType + " \v= \f v a \x1A\r\n", " Section ",
         "\t" + kType + " ", "v a"},
        {"an ideographic space is no blank", "[Section]\r\nk=\x81\x40v\x81\x40\r\n", "Section", "k", "\x81\x40v\x81\x40"},
        {"an empty value", "[Section]\r\nk=\r\n", "Section", "k", ""},
        {"a line without =", "[Section]\r\nk\r\nk=1\r\n", "Section", "k", ""},
        {"the first = ends the key", "[Section]\r\nk=a=b\r\n", "Section", "k", "a=b"},
        {"double quotes", "[Section]\r\nk= \"x y\" \r\n", "Section", "k", "x y"},
        {"single quotes", "[Section]\r\nk='x'\r\n", "Section", "k", "x"},
        {"blanks inside quotes stay", "[Section]\r\nk=\" x \"\r\n", "Section", "k", " x "},
        {"one pair only", "[Section]\r\nk=\"\"x\"\"\r\n", "Section", "k", "\"x\""},
        {"unequal quotes stay", "[Section]\r\nk=\"x'\r\n", "Section", "k", "\"x'"},
        {"a lone quote stays", "[Section]\r\nk=\"\r\n", "Section", "k", "\""},
        {"quotes not at the end stay", "[Section]\r\nk=\"x\"y\r\n", "Section", "k", "\"x\"y"},
        {"a quote after a two-byte character", "[Section]\r\nk=\"\x83\x5C\"\r\n", "Section", "k", "\x83\x5C"},
        {"the first of two keys", "[Section]\r\nk=first\r\nK=second\r\n", "Section", "k", "first"},
        {"only the first of two sections", "[Section]\r\nk=1\r\n[Other]\r\n[section]\r\nm=2\r\n", "Section", "m", ""},
        {"a comment is a key of its own", "[Section]\r\n;k=c\r\n", "Section", "k", ""},
        {"and can be read as one", "[Section]\r\n;k=c\r\n", "Section", ";k", "c"},
        {"LF lines", "[Section]\nk=lf\nm=2\n", "Section", "k", "lf"},
        {"CR lines", "[Section]\rk=cr\rm=2\r", "Section", "m", "2"},
        {"no line end at the end", "[Section]\r\nk=v", "Section", "k", "v"},
        {"a lead byte takes the line end after it", "[Section]\r\nk=\x81\nm=2\r\n", "Section", "k", "\x81\x45m=2"},
        {"undefined and twin codes come back as the system writes them", "[Section]\r\nk=\x85\x40\xED\x40\x81 x\r\n",
         "Section", "k", "\x81\x45\xFA\x5C\x81\x45x"},
        {"text after the closing ] is ignored", "[X]tail\r\nk=3\r\n", "X", "k", "3"},
        {"the last ] closes the name", "[Sec]tion]\r\nk=1\r\n", "Sec]tion", "k", "1"},
        {"a line without ] is skipped", "[Section]\r\n[Sec\r\nk=2\r\n", "Section", "k", "2"},
        {"keys before any section", "k=top\r\n[Section]\r\nk=in\r\n", "", "k", "top"},
        {"a value ends at a NUL", std::string("[Section]\r\nk=a\0b\r\n", 18), "Section", "k", "a"},
    };
    // Each case passes the whole file text, the section and the key to profileValue and expects
    // exactly the value string.
    for (const Case& c : cases) EXPECT_EQ(profileValue(c.file, c.section, c.key), c.value) << c.why;
}

TEST(ProfileValue, CutsALongValueToWholeCharactersOf255Bytes) {
    const std::string a254(254, 'a');
    struct Case {
        const char* why;
        std::string value, read;
    };
    // 254 'a' bytes plus a two-byte character would end at byte 256, so that character is dropped.
    // With 253 'a' bytes the first character ends at byte 255 and stays. A half-width katakana is
    // one byte, so it fills byte 255.
    const Case cases[] = {
        {"300 bytes", std::string(300, 'x'), std::string(255, 'x')},
        {"a two-byte character across byte 255 is left out", a254 + "\x82\xA0\x82\xA2", a254},
        {"a two-byte character ending at byte 255 stays", a254.substr(1) + "\x82\xA0\x82\xA2", a254.substr(1) + "\x82\xA0"},
        {"a one-byte katakana at byte 255 stays", a254 + "\xB1\xB2", a254 + "\xB1"},
    };
    // Each value is wrapped in a one-key section, so only the length rule is tested.
    for (const Case& c : cases)
        EXPECT_EQ(profileValue("[Section]\r\nk=" + c.value + "\r\n", "Section", "k"), c.read) << c.why;
}

TEST(WithProfileValue, WritesAsTheSystemDoes) {
    struct Case {
        const char* why;
        std::string file, section, key, value, written;
    };
    // The three lines of kStored, used to build the expected files.
    const std::string line1 = kType + "= 1\r\n", line2 = kTrack + "= 2\r\n", line3 = kFile + "=C:\\a.mp3\r\n";
    // A replaced line is rewritten as name=value. It keeps the name's spelling from the file and
    // the line's own end, but drops the blanks around the name. The value is written as given,
    // blanks included. A new key goes after the last non-blank line of the first matching section.
    // A new section goes at the end of the file, with a CRLF added first when the file does not
    // end in a line end; a trailing lone lead byte counts the CR as its own, so a CRLF is still
    // added.
    const Case cases[] = {
        {"a missing or empty file gets the section", "", "Section", kType, " 1", "[Section]\r\n" + kType + "= 1\r\n"},
        {"an existing key's line is replaced in place", kStored, "Section", kTrack, " 7",
         "[Section]\r\n" + line1 + kTrack + "= 7\r\n" + line3},
        {"leading blanks are kept", kStored, "Section", kFile, "  x  ", "[Section]\r\n" + line1 + line2 + kFile + "=  x  \r\n"},
        {"the line keeps its name and line end", "[section]\n  bgm\x8B\xE6\x95\xAA  = old \n", "Section", kType, "new",
         "[section]\nbgm\x8B\xE6\x95\xAA=new\n"},
        {"a bare key gets its value", "[Section]\r\nk\r\n", "Section", "k", "v", "[Section]\r\nk=v\r\n"},
        {"the first of two keys", "[Section]\r\nk=a\r\nk=b\r\n", "Section", "k", "z", "[Section]\r\nk=z\r\nk=b\r\n"},
        {"a new key ends its section", "[Section]\r\nk=1\r\n[Other]\r\na=1\r\n", "Section", "m", "2",
         "[Section]\r\nk=1\r\nm=2\r\n[Other]\r\na=1\r\n"},
        {"a new key goes before the blank lines that end its section",
         "[Section]\r\nk=1\r\n\r\n[Other]\r\n", "Section", "m", "2", "[Section]\r\nk=1\r\nm=2\r\n\r\n[Other]\r\n"},
        {"a new key in the first of two sections", "[Section]\r\n[section]\r\n", "Section", "m", "2",
         "[Section]\r\nm=2\r\n[section]\r\n"},
        {"a new key after a last line without line end", "[Section]\r\nk=1", "Section", "m", "2",
         "[Section]\r\nk=1\r\nm=2\r\n"},
        {"a new section at the end, no blank line", "[Other]\r\na=1\r\n", "Section", kType, "1",
         "[Other]\r\na=1\r\n[Section]\r\n" + kType + "=1\r\n"},
        {"a new section after a last line without line end", "[Other]\r\na=1", "Section", "k", "1",
         "[Other]\r\na=1\r\n[Section]\r\nk=1\r\n"},
        {"a lead byte at the end took the CR: a line end first", "[Other]\r\na=\x81\r", "Section", "k", "1",
         "[Other]\r\na=\x81\r\r\n[Section]\r\nk=1\r\n"},
        {"names match as on reading", "[ section ]\r\nK = 1\r\n", "Section", "k", "2", "[ section ]\r\nK=2\r\n"},
        {"the value's characters as the system writes them", "", "S", "k", "\x85\x40\xED\x40",
         "[S]\r\nk=\x81\x45\xFA\x5C\r\n"},
        {"other lines stay byte for byte", "; note\r\n[Section]\r\nx=\x85\x40\r\n  k = 1 \r\n", "Section", "k", "2",
         "; note\r\n[Section]\r\nx=\x85\x40\r\nk=2\r\n"},
    };
    // withProfileValue returns the whole new file text, compared byte for byte.
    for (const Case& c : cases) EXPECT_EQ(withProfileValue(c.file, c.section, c.key, c.value), c.written) << c.why;
}

// What is written reads back, whatever the file held before.
TEST(WithProfileValue, WrittenValuesReadBack) {
    // The files cover an empty file, the stored one, a last line without a line end, keys before
    // any section with LF blank lines, and CR-only lines holding a bare key.
    const std::string files[] = {"", kStored, "[Other]\r\na=1", "k=top\r\n[Section]\n\n", "[Section]\rk\r"};
    for (const std::string& file : files) {
        std::string written = file;
        // The leading blank in " 3" is written, and reading trims it back to "3".
        written = withProfileValue(written, "Section", kType, " 3");
        written = withProfileValue(written, "Section", kFile, "C:\\\x89\xB9\x8A\x79\\\x95\x5C.mp3");
        // Reading strips the single quotes on both ends, so the value reads back as quoted.
        written = withProfileValue(written, "Section", "k", "'quoted'");
        EXPECT_EQ(profileValue(written, "Section", kType), "3") << file;
        // The section is asked for in lower case, which matches because ASCII case folds. The path
        // holds 0x95 0x5C, a character whose trail byte is a backslash.
        EXPECT_EQ(profileValue(written, "section", kFile), "C:\\\x89\xB9\x8A\x79\\\x95\x5C.mp3") << file;
        EXPECT_EQ(profileValue(written, "Section", "k"), "quoted") << file;
    }
}

}  // namespace
