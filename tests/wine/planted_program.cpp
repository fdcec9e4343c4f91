// A program planted where a careless start would find it ("C:\Program.exe" for a saver in
// "C:\Program Files\..."): if it ever runs, it leaves planted-program-ran.txt beside itself.
#include <windows.h>

#include <string>

int main() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring mark(path);
    mark = mark.substr(0, mark.find_last_of(L'\\') + 1) + L"planted-program-ran.txt";
    HANDLE file = CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return 0;
}
