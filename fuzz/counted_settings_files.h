// The native tests' in-memory files for the fuzz targets, with every call the settings store
// makes counted: which files it read and asked about, and whether it tried to write.
#pragma once
#include <string>
#include <vector>

#include "fake_settings_files.h"

class CountedSettingsFiles : public FakeSettingsFiles {
public:
    std::vector<std::u16string> reads;   // every readFile, oldest first
    std::vector<std::u16string> opens;   // every canOpen, oldest first
    int writeAttempts = 0;               // rewriteFile and createFile, whether or not they wrote

    FileBytes readFile(const std::u16string& path) override {
        reads.push_back(path);
        return FakeSettingsFiles::readFile(path);
    }
    bool canOpen(const std::u16string& path) override {
        opens.push_back(path);
        return FakeSettingsFiles::canOpen(path);
    }
    bool rewriteFile(const std::u16string& path,
                     const std::function<std::string(const std::string&)>& change) override {
        ++writeAttempts;
        return FakeSettingsFiles::rewriteFile(path, change);
    }
    bool createFile(const std::u16string& path, const std::string& bytes) override {
        ++writeAttempts;
        return FakeSettingsFiles::createFile(path, bytes);
    }
};
