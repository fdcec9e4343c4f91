// The Command button's persisted properties: the text store, loading and saving with their
// defaults, and the Visible and FontColour properties.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "command_properties.h"

namespace {

// Code page 932 bytes written out, so that a wrong byte shows.
const std::string kSettei = "\x90\xDD\x92\xE8";            // 設定
// The second byte, 0x5C, is the ASCII backslash, so the round trip below checks that this byte
// passes through the store unchanged.
const std::string kHyouji = "\x95\x5C\x8E\xA6";            // 表示: a trail byte 0x5C
// A face name holding a space and double-byte characters; it is dialogFont's face and so reaches
// fontText unchanged.
const std::string kMsPGothic =
    "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ Ｐゴシック

// The host font throughout these tests. It is passed as hostFont to loadFromStore and saveToStore,
// so loading "" yields it and saving it writes no Font line.
CaptionFont dialogFont() {
    CaptionFont font;
    font.faceName = kMsPGothic;
    font.points = 9.75;
    font.weight = 400;
    font.charset = 128;
    return font;
}

// Differs from dialogFont in face, size, weight, italic, strikethrough and charset, so a round
// trip that lost any of them would fail.
CaptionFont otherFont() {
    CaptionFont font = dialogFont();
    font.faceName = "Arial";
    font.points = 12;
    font.weight = 700;
    font.italic = font.strikethrough = true;
    font.charset = 0;
    return font;
}

// Keys match ignoring case and the spaces around them, and a later key replaces an earlier one.
// Lines without "=" and blank lines are skipped, and both CR LF and bare LF end a line. The value
// keeps its spaces and everything after the first "=".
TEST(PropertyStore, KeysIgnoreCaseAndTheLaterOneCounts) {
    PropertyStore store = PropertyStore::fromText(
        "CAPTION=first\r\nno equals sign\r\n\r\n caption = a=b \nfontcolour=255");
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.read("Caption"), std::optional<std::string>(" a=b "));
    EXPECT_EQ(store.read("FontColour"), std::optional<std::string>("255"));
    EXPECT_EQ(store.read("Visible"), std::nullopt);
}

// Writing escapes CR as %0D, LF as %0A and % as %25, leaving the double-byte bytes as they are,
// and ends each entry with CR LF. Reading with a lower-case key returns the original text.
TEST(PropertyStore, ValuesSurviveLineBreaksPercentAndTrailBytes) {
    const std::string caption = kHyouji + "\r\n100%\n" + kSettei;
    PropertyStore store;
    store.write("Caption", caption);
    std::string text = store.toText();
    EXPECT_EQ(text, "Caption=" + kHyouji + "%0D%0A100%25%0A" + kSettei + "\r\n");
    EXPECT_EQ(PropertyStore::fromText(text).read("caption"), std::optional<std::string>(caption));
}

// Text order is face, points, weight, three 0/1 flags, then charset. The rejected texts are empty,
// missing fields, only six numbers, an empty face, a size that is no number or is 0, a charset of
// 256, and a non-numeric flag.
TEST(FontAsText, RoundTripsAndRejectsWhatIsNotAFont) {
    EXPECT_EQ(fontText(dialogFont()), kMsPGothic + ",9.75,400,0,0,0,128");
    for (const CaptionFont& font : {dialogFont(), otherFont()})
        EXPECT_EQ(fontFromText(fontText(font)), std::optional<CaptionFont>(font));
    // A comma in the face name is kept: the numbers are taken from the right.
    EXPECT_EQ(fontFromText("A,B,8,400,0,0,0,0")->faceName, "A,B");
    for (const char* bad : {"", "Arial", "Arial,9.75,400,0,0,0", ",9,400,0,0,0,0", "Arial,big,400,0,0,0,0",
                            "Arial,0,400,0,0,0,0", "Arial,9,400,0,0,0,256", "Arial,9,400,yes,0,0,0"})
        EXPECT_EQ(fontFromText(bad), std::nullopt) << bad;
}

// What one load leaves: the state, the appearance, and the look loading asked to draw.
struct ButtonFromStore {
    CommandState state;
    CommandAppearance appearance;
    LookOutcome look;
};

// A fresh CommandState is disabled with FirstRun 0. A key missing from the text gets the load
// default, while a value that will not convert keeps this construction value.
ButtonFromStore loadText(const std::string& text) {
    ButtonFromStore l;
    l.appearance.captionTextFont = dialogFont();  // construction: the host's font
    l.look = loadFromStore(l.state, l.appearance, PropertyStore::fromText(text), dialogFont());
    return l;
}

// With no keys, the load defaults are enabled, FirstRun 1, "Command1", the host font, colour 0 and
// opaque. The closing ResetNormalLook then draws one Normal face with an enabled caption.
TEST(Load, MissingKeysReadAsLoadDefaults) {
    ButtonFromStore l = loadText("");
    EXPECT_TRUE(l.state.Enabled);
    EXPECT_EQ(l.state.FirstRun, 1);
    EXPECT_EQ(l.appearance.captionText, "Command1");
    EXPECT_EQ(l.appearance.captionTextFont, dialogFont());
    EXPECT_EQ(l.appearance.captionTextColour, 0u);
    EXPECT_TRUE(l.appearance.opaque);
    // Then ResetNormalLook.
    ASSERT_EQ(l.look.drawn.size(), 1u);
    EXPECT_EQ(l.look.drawn[0].picture, Picture::Normal);
    EXPECT_EQ(l.look.caption, CaptionLook::Enabled);
}

// A stored caption and font are taken over whole; Enabled, being absent, reads as its load
// default.
TEST(Load, TheDialogsStoredButton) {
    ButtonFromStore l = loadText("Caption=" + kSettei + "\r\nFont=Arial,12,700,1,0,1,0\r\n");
    EXPECT_EQ(l.appearance.captionText, kSettei);
    EXPECT_EQ(l.appearance.captionTextFont, otherFont());
    EXPECT_TRUE(l.state.Enabled);
}

// One stored line each; a value that does not convert leaves the construction value.
struct LoadCase {
    const char* line;
    bool enabledAfter;
    int firstRunAfter;
    uint32_t colourAfter;
    bool opaqueAfter;
    size_t facesDrawn;  // by the closing ResetNormalLook
};

// Enabled takes 0, False in any case, or -1; "perhaps" keeps the construction off, so no face is
// drawn. FirstRun 256 does not fit a byte and keeps 0. FontColour reads decimal, &H hex, and -1 as
// 0xFFFFFFFF, while "blue" keeps 0. Visible accepts only 0 and 1, so 255 leaves the button opaque.
TEST(Load, ConvertsEachValueOrSkipsIt) {
    const LoadCase cases[] = {
        {"Enabled=0", false, 1, 0, true, 0},
        {"enabled=False", false, 1, 0, true, 0},
        {"Enabled=-1", true, 1, 0, true, 1},
        {"Enabled=perhaps", false, 1, 0, true, 0},  // construction: off
        {"FirstRun=0", true, 0, 0, true, 1},
        {"FirstRun=255", true, 255, 0, true, 1},
        {"FirstRun=256", true, 0, 0, true, 1},
        {"FontColour=255", true, 1, 255, true, 1},
        {"FontColour=&HFF8000", true, 1, 0xFF8000, true, 1},
        {"FontColour=-1", true, 1, 0xFFFFFFFF, true, 1},
        {"FontColour=blue", true, 1, 0, true, 1},
        {"Visible=0", true, 1, 0, false, 1},
        {"Visible=1", true, 1, 0, true, 1},
        {"Visible=255", true, 1, 0, true, 1},  // not accepted: stays opaque
    };
    for (const LoadCase& c : cases) {
        ButtonFromStore l = loadText(c.line);
        EXPECT_EQ(l.state.Enabled, c.enabledAfter) << c.line;
        EXPECT_EQ(int(l.state.FirstRun), c.firstRunAfter) << c.line;
        EXPECT_EQ(l.appearance.captionTextColour, c.colourAfter) << c.line;
        EXPECT_EQ(l.appearance.opaque, c.opaqueAfter) << c.line;
        // A face is drawn only when the button ends enabled, since ResetNormalLook draws nothing
        // on a disabled one.
        EXPECT_EQ(l.look.drawn.size(), c.facesDrawn) << c.line;
    }
    // An unaccepted Visible leaves a transparent mode as it was, too.
    CommandState state;
    CommandAppearance appearance;
    appearance.opaque = false;
    // Visible=2 is not accepted, so the transparent mode set just above survives the load.
    loadFromStore(state, appearance, PropertyStore::fromText("Visible=2"), dialogFont());
    EXPECT_FALSE(appearance.opaque);
}

// The stored 255 is read, then FirstRun 0 makes the closing reset set the colour to black and
// report it.
TEST(Load, FirstRunZeroBlackensTheStoredColour) {
    ButtonFromStore l = loadText("FirstRun=0\r\nFontColour=255");
    EXPECT_EQ(l.appearance.captionTextColour, 0u);
    EXPECT_TRUE(l.look.captionColourReset);
}

// Values equal to the load defaults or the host font are left out, and "Command" counts as a
// default caption here. Saving therefore writes nothing, and loading that empty text gives
// "Command1" instead.
TEST(Save, DefaultsAreLeftOut) {
    CommandState state = loadText("").state;
    CommandAppearance appearance;
    appearance.captionText = "Command";
    appearance.captionTextFont = dialogFont();
    SavedProperties saved = saveToStore(state, appearance, dialogFont());
    EXPECT_EQ(saved.store.toText(), "");
    // Saved as "Command", loaded as "Command1".
    EXPECT_EQ(loadText(saved.store.toText()).appearance.captionText, "Command1");
}

// Lines come in the order Enabled, Caption, FirstRun, Font, FontColour, Visible. The colour is
// written in decimal (0x0000FF as 255) and transparency as Visible=0. Loading the text restores
// every value.
TEST(Save, EveryOtherValueInOrderAndBack) {
    CommandState state;
    state.Enabled = false;
    state.FirstRun = 7;
    CommandAppearance appearance;
    appearance.captionText = kSettei;
    appearance.captionTextFont = otherFont();
    appearance.captionTextColour = 0x0000FF;
    appearance.opaque = false;
    SavedProperties saved = saveToStore(state, appearance, dialogFont());
    EXPECT_EQ(saved.store.toText(),
              "Enabled=0\r\nCaption=" + kSettei + "\r\nFirstRun=7\r\nFont=Arial,12,700,1,0,1,0\r\n"
              "FontColour=255\r\nVisible=0\r\n");
    ButtonFromStore back = loadText(saved.store.toText());
    EXPECT_FALSE(back.state.Enabled);
    EXPECT_EQ(back.state.FirstRun, 7);
    EXPECT_EQ(back.appearance.captionText, kSettei);
    EXPECT_EQ(back.appearance.captionTextFont, otherFont());
    EXPECT_EQ(back.appearance.captionTextColour, 0x0000FFu);
    EXPECT_FALSE(back.appearance.opaque);
}

// The colour 0x00FF00 is saved as 65280 with FirstRun 0. Saving then runs the reset, which sets
// the appearance's colour to 0 and draws one face.
TEST(Save, StoresTheColourBeforeResetNormalLookBlackensIt) {
    CommandState state;
    state.Enabled = true;  // FirstRun 0
    CommandAppearance appearance;
    appearance.captionTextFont = dialogFont();
    appearance.captionTextColour = 0x00FF00;
    SavedProperties saved = saveToStore(state, appearance, dialogFont());
    EXPECT_EQ(saved.store.read("FontColour"), std::optional<std::string>("65280"));
    EXPECT_EQ(saved.store.read("FirstRun"), std::optional<std::string>("0"));
    EXPECT_EQ(appearance.captionTextColour, 0u);
    ASSERT_EQ(saved.look.drawn.size(), 1u);
}

// Reading gives 255 when opaque and repaints Normal without changing ButtonState. Writing 0 turns
// opaque off and draws nothing. Any non-zero write, even 2, turns it on and draws Normal; it reads
// back as 255, unlike loading, which accepts only 0 and 1.
TEST(Visible, ReadsAndWritesTheBackgroundMode) {
    CommandState state = loadText("").state;
    initializeLookState(state);
    // The move's outcome is dropped; it only puts the state in kHover for the reading to keep.
    mouseMoved(state);  // hovered: reading still repaints Normal
    CommandAppearance appearance;

    VisibleReading opaque = readVisible(state, appearance);
    EXPECT_EQ(opaque.value, 255);
    ASSERT_EQ(opaque.look.drawn.size(), 1u);
    EXPECT_EQ(opaque.look.drawn[0].picture, Picture::Normal);
    EXPECT_EQ(int(state.ButtonState), int(kHover));

    struct Case {
        uint8_t written;
        bool opaque;
        size_t facesDrawn;
        uint8_t read;
    } cases[] = {{0, false, 0, 0}, {1, true, 1, 255}, {0, false, 0, 0}, {255, true, 1, 255}, {2, true, 1, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(writeVisible(state, appearance, c.written).drawn.size(), c.facesDrawn) << int(c.written);
        EXPECT_EQ(appearance.opaque, c.opaque) << int(c.written);
        EXPECT_EQ(readVisible(state, appearance).value, c.read) << int(c.written);
    }
}

// Reading returns the colour and repaints Normal while keeping kFocused. A write with FirstRun 1
// keeps the new colour. The same write with FirstRun 0 is reset to black and reports the reset.
TEST(FontColour, ReadingRepaintsNormalAndWritingBeforeFirstRunIsUndone) {
    CommandState state = loadText("").state;
    initializeLookState(state);
    focusGained(state);
    CommandAppearance appearance;
    appearance.captionTextColour = 0x123456;
    ColourReading reading = readFontColour(state, appearance);
    EXPECT_EQ(reading.value, 0x123456u);
    ASSERT_EQ(reading.look.drawn.size(), 1u);
    EXPECT_EQ(reading.look.drawn[0].picture, Picture::Normal);
    EXPECT_EQ(int(state.ButtonState), int(kFocused));

    writeFontColour(state, appearance, 0xFF);
    EXPECT_EQ(appearance.captionTextColour, 0xFFu);
    // Set directly to reach the FirstRun-0 branch of the write without reloading.
    state.FirstRun = 0;
    EXPECT_TRUE(writeFontColour(state, appearance, 0xFF).captionColourReset);
    EXPECT_EQ(appearance.captionTextColour, 0u);
}

// Each property write tells the host its name once: Enabled before its look is shown, Visible
// and FontColour after theirs; Caption and Font have no look.
TEST(PropertyChanged, EachWriteTellsItsNameBeforeOrAfterItsLook) {
    // When the write reports its name relative to its drawn face: first, last, or with no face at
    // all.
    enum Timing { TellsFirst, TellsLast, NoLook };
    struct Case {
        const char* write;
        std::function<LookOutcome(CommandState&, CommandAppearance&)> run;
        const char* property;
        Timing timing;
    };
    const Case cases[] = {
        {"Visible 0", [](auto& s, auto& a) { return writeVisible(s, a, 0); }, "Visible", NoLook},
        {"Visible 255", [](auto& s, auto& a) { return writeVisible(s, a, 255); }, "Visible", TellsLast},
        {"FontColour", [](auto& s, auto& a) { return writeFontColour(s, a, 0xFF); }, "FontColour", TellsLast},
        {"Enabled false", [](auto& s, auto&) { return writeEnabled(s, false); }, "Enabled", TellsFirst},
        {"Enabled true", [](auto& s, auto&) { return writeEnabled(s, true); }, "Enabled", TellsFirst},
        {"Caption", [](auto&, auto& a) { return writeCaption(a, kSettei); }, "Caption", NoLook},
        {"Font", [](auto&, auto& a) { return writeFont(a, otherFont()); }, "Font", NoLook},
    };
    // Each write starts from a fresh load, so no earlier case's state leaks in.
    for (const Case& c : cases) {
        ButtonFromStore button = loadText("");
        LookOutcome out = c.run(button.state, button.appearance);
        // Asserted so the dereference below runs only when a change was reported.
        ASSERT_TRUE(out.changed) << c.write;
        EXPECT_STREQ(out.changed->property, c.property) << c.write;
        // Visible 0 draws nothing, so its row is checked only for having no face.
        EXPECT_EQ(out.drawn.empty(), c.timing == NoLook) << c.write;
        if (c.timing != NoLook) {
            EXPECT_EQ(out.changed->beforeLook, c.timing == TellsFirst) << c.write;
        }
    }
}

// Reads, a load that changes Enabled and Visible, and a save all leave changed empty, so only
// writes reach the host's propertyChanged.
TEST(PropertyChanged, ReadingLoadingAndSavingTellNothing) {
    CommandState state;  // FirstRun 0: the first reading of Enabled switches the button on
    CommandAppearance appearance;
    EXPECT_FALSE(readEnabled(state).changed);
    EXPECT_FALSE(readVisible(state, appearance).look.changed);
    EXPECT_FALSE(readFontColour(state, appearance).look.changed);
    EXPECT_FALSE(loadFromStore(state, appearance, PropertyStore::fromText("Enabled=0\r\nVisible=0"), dialogFont())
                     .changed);
    EXPECT_FALSE(saveToStore(state, appearance, dialogFont()).look.changed);
}

}  // namespace
