// Files held in memory for the settings store's native tests: bytes in, bytes out, and every
// rewrite recorded. It knows nothing of the settings file's format.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "settings_files.h"

class FakeSettingsFiles : public SettingsFiles {
public:
    std::map<std::u16string, std::string> files;        // path to bytes
    std::set<std::u16string> otherReadableFiles;         // files that only canOpen sees
    std::set<std::u16string> unwritable;                 // cannot be written or made
    std::set<std::u16string> unreadable;                 // open, but a read fails part way
    std::u16string appData;                              // "" names no application-data folder
    std::map<std::u16string, std::u16string> shortForms;  // a path to its 8.3 form
    std::vector<std::u16string> rewrites;                // every rewrite that wrote, oldest first

    FileBytes readFile(const std::u16string& path) override;
    bool rewriteFile(const std::u16string& path,
                     const std::function<std::string(const std::string&)>& change) override;
    bool createFile(const std::u16string& path, const std::string& bytes) override;
    bool canOpen(const std::u16string& path) override;
    std::u16string applicationDataFolder() override { return appData; }
    std::optional<std::u16string> shortPath(const std::u16string& path) override;
};
