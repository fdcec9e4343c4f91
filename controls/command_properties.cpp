// The Command button's properties and their text store (see command_properties.h).
#include "command_properties.h"

#include "cp932_text.h"
#include "decimal_number.h"

#include <charconv>
#include <limits>

namespace {

// Lowers ASCII only; bytes outside A to Z, including code page 932 bytes, pass unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Keys are ASCII; a byte-wise comparison is safe in code page 932 as no key byte is a lead byte.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string encoded(std::string_view value) {
    // '%' is escaped too, so decoding is unambiguous: "a%b" followed by CR LF becomes
    // "a%25b%0D%0A", which keeps one entry on one line.
    std::string out;
    for (char c : value) {
        if (c == '%') out += "%25";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

std::string decoded(std::string_view value) {
    std::string out;
    // Escapes match in either case, so "%0d" works too. A '%' followed by anything else, or too
    // near the end for three bytes, is copied as it is.
    for (size_t i = 0; i < value.size(); ++i) {
        std::string_view rest = value.substr(i, 3);
        if (sameKey(rest, "%25")) out += '%', i += 2;
        else if (sameKey(rest, "%0D")) out += '\r', i += 2;
        else if (sameKey(rest, "%0A")) out += '\n', i += 2;
        else out += value[i];
    }
    return out;
}

// A whole decimal number, or "&H" and hex digits; blanks around it allowed.
std::optional<int64_t> integerFromText(std::string_view text) {
    text = trimmed(text);
    int base = 10;
    bool negative = false;
    // The "&H" prefix needs at least one digit after it and takes no sign; a sign goes only with
    // decimal text. "&HFF" is 255, "-12" is -12, and "&H" alone takes the decimal path and fails.
    if (text.size() > 2 && text[0] == '&' && lower(text[1]) == 'h') {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // At most 16 digits are accepted, and from_chars must use every remaining byte, so trailing
    // text or a second sign ("--5") rejects the number.
    if (text.empty() || text.size() > 16) return std::nullopt;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -int64_t(value) : int64_t(value);
}

std::optional<int64_t> integerInRange(std::string_view text, int64_t low, int64_t high) {
    std::optional<int64_t> value = integerFromText(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<bool> booleanFromText(std::string_view text) {
    std::string_view t = trimmed(text);
    if (sameKey(t, "True")) return true;
    if (sameKey(t, "False")) return false;
    // Besides True and False in any case, any number counts: "-1" and "2" are true, "0" is false.
    std::optional<int64_t> value = integerFromText(t);
    if (!value) return std::nullopt;
    return *value != 0;
}

std::string decimal(int64_t value) { return std::to_string(value); }

}  // namespace

bool CaptionFont::operator==(const CaptionFont& o) const {
    return faceName == o.faceName && points == o.points && weight == o.weight &&
           italic == o.italic && underline == o.underline && strikethrough == o.strikethrough &&
           charset == o.charset;
}

PropertyStore PropertyStore::fromText(std::string_view text) {
    PropertyStore store;
    while (!text.empty()) {
        // Splits on LF and drops a CR before it. Lines without '=' are skipped. The key is
        // trimmed; the value after the first '=' is decoded but not trimmed, so "Caption = a=b"
        // stores " a=b".
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // Going through write makes a repeated key, in any case, replace the earlier value in the
        // earlier position.
        store.write(trimmed(line.substr(0, equals)), decoded(line.substr(equals + 1)));
    }
    return store;
}

std::string PropertyStore::toText() const {
    std::string text;
    // Each entry ends in CR LF, and its value is encoded, so line breaks inside a value stay
    // within one line.
    for (const auto& [key, value] : entries_) text += key + "=" + encoded(value) + "\r\n";
    return text;
}

std::optional<std::string> PropertyStore::read(std::string_view key) const {
    for (const auto& [k, value] : entries_)
        if (sameKey(k, key)) return value;
    return std::nullopt;
}

void PropertyStore::write(std::string_view key, std::string value) {
    for (auto& [k, v] : entries_)
        if (sameKey(k, key)) {
            v = std::move(value);
            return;
        }
    // A new key keeps the spelling it was first written with and goes at the end, so toText keeps
    // first-insertion order.
    entries_.emplace_back(std::string(key), std::move(value));
}

std::string fontText(const CaptionFont& font) {
    char points[32];
    auto result = std::to_chars(points, points + sizeof points, font.points);
    return font.faceName + "," + std::string(points, result.ptr) + "," + decimal(font.weight) + "," +
           (font.italic ? "1" : "0") + "," + (font.underline ? "1" : "0") + "," +
           (font.strikethrough ? "1" : "0") + "," + decimal(font.charset);
}

std::optional<CaptionFont> fontFromText(std::string_view text) {
    // Six numbers from the right; the face name is all before them and may hold anything.
    std::string_view fields[6];
    // Peeling six commas from the right lets the face name keep its own commas:
    // "A,B,9,400,0,0,0,0" gives face "A,B" and the fields 9, 400, 0, 0, 0, 0.
    for (int i = 5; i >= 0; --i) {
        size_t comma = text.rfind(',');
        if (comma == std::string_view::npos) return std::nullopt;
        fields[i] = text.substr(comma + 1);
        text = text.substr(0, comma);
    }
    CaptionFont font;
    font.faceName = std::string(text);
    std::string_view points = trimmed(fields[0]);
    auto [end, error] = std::from_chars(points.data(), points.data() + points.size(), font.points);
    // The face name is taken untrimmed. Points must fill its trimmed field and lie strictly
    // between 0 and 2048.
    if (font.faceName.empty() || error != std::errc() || end != points.data() + points.size() ||
        !(font.points > 0 && font.points < 2048))
        return std::nullopt;
    std::optional<int64_t> weight = integerInRange(fields[1], 0, 1000);
    std::optional<bool> italic = booleanFromText(fields[2]), underline = booleanFromText(fields[3]),
                        strikethrough = booleanFromText(fields[4]);
    std::optional<int64_t> charset = integerInRange(fields[5], 0, 255);
    // One bad field rejects the whole font, so a caller keeps its previous font rather than a mix
    // of old and new fields.
    if (!weight || !italic || !underline || !strikethrough || !charset) return std::nullopt;
    font.weight = int(*weight);
    font.italic = *italic;
    font.underline = *underline;
    font.strikethrough = *strikethrough;
    font.charset = uint8_t(*charset);
    return font;
}

void applyCaptionColour(const LookOutcome& outcome, CommandAppearance& appearance) {
    if (outcome.captionColourReset) appearance.captionTextColour = 0;
}

LookOutcome loadFromStore(CommandState& state, CommandAppearance& appearance,
                          const PropertyStore& store, const CaptionFont& hostFont) {
    auto valueOf = [&](const char* key, const char* loadDefault) {
        // A missing key reads as its load default; a present key is used as stored.
        return store.read(key).value_or(loadDefault);
    };
    // Each step on its own: a value that does not convert leaves the field as it was.
    if (std::optional<bool> enabled = booleanFromText(valueOf(kEnabledKey, kEnabledLoadDefault)))
        state.Enabled = *enabled;
    appearance.captionText = valueOf(kCaptionKey, kCaptionLoadDefault);
    // A missing Font key means the host's font. A present one that does not parse keeps the
    // current font.
    if (std::optional<std::string> font = store.read(kFontKey)) {
        if (std::optional<CaptionFont> parsed = fontFromText(*font)) appearance.captionTextFont = *parsed;
    } else {
        appearance.captionTextFont = hostFont;
    }
    if (std::optional<int64_t> storedFirstRun = integerInRange(
            valueOf(kFirstRunKey, kFirstRunLoadDefault), 0, std::numeric_limits<uint8_t>::max()))
        state.FirstRun = uint8_t(*storedFirstRun);
    // The range runs from the int32 minimum to the uint32 maximum, so both signed and unsigned
    // forms load: "-1" becomes 0xFFFFFFFF.
    if (std::optional<int64_t> colour = integerInRange(valueOf(kFontColourKey, kFontColourLoadDefault),
                                                       std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<uint32_t>::max()))
        appearance.captionTextColour = uint32_t(*colour);
    std::optional<int64_t> mode = integerInRange(valueOf(kVisibleKey, kVisibleLoadDefault),
                                                  std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max());
    // Only the two known modes change opacity. Any other number, or text that is not a number,
    // keeps the current setting.
    if (mode == kTransparentMode || mode == kOpaqueMode) appearance.opaque = *mode == kOpaqueMode;

    LookOutcome out;
    // The reset runs after Enabled, FirstRun and the colour are loaded, so it sees them. With
    // FirstRun 0 on an enabled button, the loaded colour is set back to 0.
    appendNormalLookReset(state, out);
    applyCaptionColour(out, appearance);
    return out;
}

SavedProperties saveToStore(CommandState& state, CommandAppearance& appearance,
                            const CaptionFont& hostFont) {
    SavedProperties saved;
    PropertyStore& store = saved.store;
    // Values are written only where they differ from what the load defaults cover: Enabled only as
    // "0" when false, FirstRun when not 1, the font when it differs from the host's, the colour
    // when nonzero, and Visible only when transparent.
    if (!state.Enabled) store.write(kEnabledKey, "0");
    if (appearance.captionText != kCaptionSaveDefault) store.write(kCaptionKey, appearance.captionText);
    if (state.FirstRun != 1) store.write(kFirstRunKey, decimal(state.FirstRun));
    if (!(appearance.captionTextFont == hostFont)) store.write(kFontKey, fontText(appearance.captionTextFont));
    if (appearance.captionTextColour != 0) store.write(kFontColourKey, decimal(appearance.captionTextColour));
    if (!appearance.opaque) store.write(kVisibleKey, decimal(kTransparentMode));
    // The look runs after the store is filled, so a colour reset here changes the appearance but
    // not the saved colour.
    appendNormalLookReset(state, saved.look);
    applyCaptionColour(saved.look, appearance);
    return saved;
}

VisibleReading readVisible(CommandState& state, CommandAppearance& appearance) {
    // A transparent button answers without drawing. An opaque one redraws its normal look on every
    // read.
    if (!appearance.opaque) return {kTransparentVisible, {}};
    VisibleReading reading{kOpaqueVisible, {}};
    appendNormalLookReset(state, reading.look);
    applyCaptionColour(reading.look, appearance);
    return reading;
}

LookOutcome writeVisible(CommandState& state, CommandAppearance& appearance, uint8_t value) {
    LookOutcome out;
    appearance.opaque = value != kTransparentVisible;
    if (appearance.opaque) {
        appendNormalLookReset(state, out);
        applyCaptionColour(out, appearance);
    }
    out.changed = PropertyChange{kVisibleKey, false};
    return out;
}

ColourReading readFontColour(CommandState& state, CommandAppearance& appearance) {
    ColourReading reading{appearance.captionTextColour, {}};
    // The colour is taken before the reset, so with FirstRun 0 the caller gets the old colour
    // while the appearance becomes 0.
    appendNormalLookReset(state, reading.look);
    applyCaptionColour(reading.look, appearance);
    return reading;
}

LookOutcome writeFontColour(CommandState& state, CommandAppearance& appearance, uint32_t colour) {
    appearance.captionTextColour = colour;
    LookOutcome out;
    appendNormalLookReset(state, out);
    applyCaptionColour(out, appearance);
    out.changed = PropertyChange{kFontColourKey, false};
    return out;
}

LookOutcome readEnabled(CommandState& state) {
    LookOutcome out;
    // The first read runs the reset with the old Enabled, so a disabled button draws nothing
    // there. FirstRun 1 and Enabled true then give the Normal face below. Later reads only reapply
    // the enabled look.
    if (state.FirstRun == 0) {
        appendNormalLookReset(state, out);
        state.FirstRun = 1;
        state.Enabled = true;
    }
    appendEnabledLook(state, out);
    return out;
}

LookOutcome writeEnabled(CommandState& state, bool enabled) {
    LookOutcome out;
    state.Enabled = enabled;
    // Unlike the other writes, Enabled is reported to the host before its look is shown.
    out.changed = PropertyChange{kEnabledKey, true};
    appendEnabledLook(state, out);
    return out;
}

LookOutcome writeCaption(CommandAppearance& appearance, std::string text) {
    // Caption and Font writes only record the change; nothing is redrawn.
    appearance.captionText = std::move(text);
    LookOutcome out;
    out.changed = PropertyChange{kCaptionKey, false};
    return out;
}

LookOutcome writeFont(CommandAppearance& appearance, const CaptionFont& font) {
    appearance.captionTextFont = font;
    LookOutcome out;
    out.changed = PropertyChange{kFontKey, false};
    return out;
}
