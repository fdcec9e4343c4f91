// What the settings store needs of the file system, passed in by its owner: the program's
// files on Windows (settings_files_win32.h), files in memory in the native tests. Paths are
// UTF-16 as the system names them; contents are the files' bytes.
#pragma once
#include <functional>
#include <optional>
#include <string>

struct FileBytes {
    enum class Result {
        kRead,        // `bytes` holds the whole file
        kNotOpened,   // missing, a folder, or held by another program against reading
        kUnreadable,  // opened, but a read failed part way (a locked range, a network error)
    };
    Result result;
    std::string bytes;
};

// The whole of a file read in chunks: `readChunk` fills up to `capacity` bytes and gives how many
// (0 at the end), or nothing when a read fails. Nothing when any read fails: a failed read is
// never taken for the end of the file.
std::optional<std::string> readWhole(const std::function<std::optional<size_t>(char* buffer, size_t capacity)>& readChunk);

class SettingsFiles {
public:
    virtual ~SettingsFiles() = default;
    // The whole file.
    virtual FileBytes readFile(const std::u16string& path) = 0;
    // Opens the file for writing (made when missing), reads it whole and writes back
    // change(what it read), cut to that length; others may read meanwhile, never write. False
    // when a step fails, and a file that cannot be read whole is left as it was.
    virtual bool rewriteFile(const std::u16string& path,
                             const std::function<std::string(const std::string&)>& change) = 0;
    // Makes a new file holding `bytes`, and its folder when missing; true too when a file is
    // already there, which stays as it is.
    virtual bool createFile(const std::u16string& path, const std::string& bytes) = 0;
    // True when a file at exactly this path can be opened for reading (a folder cannot).
    virtual bool canOpen(const std::u16string& path) = 0;
    // The user's application-data folder (%APPDATA%); "" when the system names none.
    virtual std::u16string applicationDataFolder() = 0;
    // The short 8.3 form of an existing file's path, where its volume keeps such names.
    virtual std::optional<std::u16string> shortPath(const std::u16string& path) = 0;
};
