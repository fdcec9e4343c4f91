// Entry point of every Windows-side test program: refuses to run unless the ANSI code page
// is 932, since every Japanese text the programs exchange depends on it. A test program that
// starts itself again as a child (`--child ROLE`) defines runChildRole for what the child does.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

// The child's whole run and its exit code; defined only by test programs that have children.
int runChildRole(const char* role) __attribute__((weak));

int main(int argc, char** argv) {
    if (GetACP() != 932) {
        std::fprintf(stderr, "the ANSI code page is %u, not 932: run under tools/wine-run\n", GetACP());
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0 && runChildRole) return runChildRole(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
