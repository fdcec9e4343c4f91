// Entry point of every Windows-side test program: refuses to run unless the ANSI code page is
// the one the test is meant for (TESSELLARIUM_EXPECT_ACP, 932 unless told), so that a missing
// locale never passes for a tested code page. A test program that
// starts itself again as a child (`--child ROLE`) defines runChildRole for what the child does.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

// The child's whole run and its exit code; defined only by test programs that have children.
int runChildRole(const char* role) __attribute__((weak));

int main(int argc, char** argv) {
    const char* expected = std::getenv("TESSELLARIUM_EXPECT_ACP");
    const unsigned codePage = expected ? unsigned(std::strtoul(expected, nullptr, 10)) : 932;
    if (GetACP() != codePage) {
        std::fprintf(stderr, "the ANSI code page is %u, not %u: run under tools/wine-run\n", GetACP(), codePage);
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0 && runChildRole) return runChildRole(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
