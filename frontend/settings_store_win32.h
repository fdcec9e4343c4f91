// The settings store's file test for the program's own files, whose paths may hold any character.
#pragma once
#include <string>

// True when the file can be opened for reading (a folder cannot).
bool FileExists(const std::wstring& path);
