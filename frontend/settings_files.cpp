// Reading a whole file in chunks, for every file system the settings store is handed.
#include "settings_files.h"

std::optional<std::string> readWhole(const std::function<std::optional<size_t>(char* buffer, size_t capacity)>& readChunk) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const std::optional<size_t> got = readChunk(buffer, sizeof buffer);
        if (!got) return std::nullopt;
        if (*got == 0) return bytes;
        bytes.append(buffer, *got);
    }
}
