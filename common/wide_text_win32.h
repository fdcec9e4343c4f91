// Text at the Windows boundary: every text crosses as UTF-16 through the W entry points, and
// the program's own code page 932 texts (its settings, captions, MCI strings) are converted
// explicitly, never through the system's ANSI code page.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 form of code page 932 bytes.
inline std::wstring wideFromCp932(std::string_view bytes) {
    if (bytes.empty()) return {};
    int length = MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring text(size_t(length), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), text.data(), length);
    return text;
}

// The code page 932 bytes of UTF-16 text, or nothing when a character has no exact form there
// (no best-fit stand-ins, no question marks).
inline std::optional<std::string> cp932FromWide(std::wstring_view text) {
    if (text.empty()) return std::string();
    BOOL lost = FALSE;
    int length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0,
                                     nullptr, &lost);
    if (lost || length <= 0) return std::nullopt;
    std::string bytes(size_t(length), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), bytes.data(), length,
                        nullptr, &lost);
    if (lost || wideFromCp932(bytes) != text) return std::nullopt;
    return bytes;
}

// The code page 932 bytes of UTF-16 text with "?" for each character that has no form there:
// for texts only read for their ASCII (a command line's switches).
inline std::string cp932FromWideLossy(std::wstring_view text) {
    if (text.empty()) return {};
    int length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0,
                                     "?", nullptr);
    std::string bytes(size_t(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), bytes.data(), length, "?",
                        nullptr);
    return bytes;
}
