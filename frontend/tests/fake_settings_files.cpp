// Files held in memory for the settings store's native tests.
#include "fake_settings_files.h"

// A path not in files gives kNotOpened even when it is listed as unreadable; only a held file can
// be kUnreadable, and then no bytes come back.
FileBytes FakeSettingsFiles::readFile(const std::u16string& path) {
    const auto file = files.find(path);
    if (file == files.end()) return {FileBytes::Result::kNotOpened, {}};
    if (unreadable.count(path)) return {FileBytes::Result::kUnreadable, {}};
    return {FileBytes::Result::kRead, file->second};
}

// A missing file is made empty by files[path], so change receives "", and only rewrites that
// succeed are recorded.
bool FakeSettingsFiles::rewriteFile(const std::u16string& path,
                                    const std::function<std::string(const std::string&)>& change) {
    if (unwritable.count(path) || unreadable.count(path)) return false;
    files[path] = change(files[path]);
    rewrites.push_back(path);
    return true;
}

// Returns true even when the file was already there.
bool FakeSettingsFiles::createFile(const std::u16string& path, const std::string& bytes) {
    if (unwritable.count(path)) return false;
    files.emplace(path, bytes);  // one already there stays
    return true;
}

bool FakeSettingsFiles::canOpen(const std::u16string& path) {
    return files.count(path) != 0 || otherReadableFiles.count(path) != 0;
}

// nullopt when no short form was put into shortForms for this exact path.
std::optional<std::u16string> FakeSettingsFiles::shortPath(const std::u16string& path) {
    const auto found = shortForms.find(path);
    if (found == shortForms.end()) return std::nullopt;
    return found->second;
}
