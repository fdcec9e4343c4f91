// The settings store's file system on Windows: whole files through the W entry points.
#pragma once
#include "settings_files.h"

class WindowsSettingsFiles : public SettingsFiles {
public:
    FileBytes readFile(const std::u16string& path) override;
    bool rewriteFile(const std::u16string& path,
                     const std::function<std::string(const std::string&)>& change) override;
    bool createFile(const std::u16string& path, const std::string& bytes) override;
    bool canOpen(const std::u16string& path) override;
    std::u16string applicationDataFolder() override;
    std::optional<std::u16string> shortPath(const std::u16string& path) override;
};
