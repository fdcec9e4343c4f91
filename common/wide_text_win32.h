// Text at the Windows boundary: every text crosses as UTF-16 through the W entry points. The
// portable code's std::u16string and the system's wchar_t strings are the same units; the few
// code page 932 texts (the command line's switches, the button's stored properties) are
// converted by the portable code page 932 conversion, never through the system's ANSI code page.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "cp932_conversion.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

// The portable code's UTF-16 text as the system's wide characters, and back.
inline std::wstring wideOf(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string utf16Of(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// The UTF-16 form of code page 932 bytes, as the system reads them.
inline std::wstring wideFromCp932(std::string_view bytes) {
    const std::u16string text = utf16FromCp932(bytes);
    return std::wstring(text.begin(), text.end());
}

// The code page 932 bytes of UTF-16 text, or nothing when a character has no exact form there
// (no best-fit stand-ins, no question marks).
inline std::optional<std::string> cp932FromWide(std::wstring_view text) {
    return cp932FromUtf16(std::u16string(text.begin(), text.end()));
}

// The code page 932 bytes of UTF-16 text with "?" for each character that has no form there:
// for texts only read for their ASCII (a command line's switches, a typed track number).
inline std::string cp932FromWideLossy(std::wstring_view text) {
    return cp932FromUtf16Lossy(std::u16string(text.begin(), text.end()));
}

// The short 8.3 form of an existing file's path, where its volume keeps such names.
inline std::optional<std::wstring> shortPathOf(const std::wstring& path) {
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    return std::wstring(shortPath, length);
}
