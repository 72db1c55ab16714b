// The simulator folder from the command line, and the folder check before the window opens.
#include "QuorvaneUpgrade2/CommandLine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::upgrade {
namespace {

struct JoinCase {
    std::vector<std::string> arguments;
    std::string root;
};

TEST(CommandLine, ArgumentsAreJoinedByOneBlankWithOneLeadingDashRemoved) {
    const JoinCase cases[] = {
        {{}, ""},
        {{"/games/FS9"}, "/games/FS9"},
        {{"/games/Microsoft Games/FS9"}, "/games/Microsoft Games/FS9"},
        // Unquoted words come back with one blank each: two blanks become one.
        {{"/games/Microsoft", "Games/FS9"}, "/games/Microsoft Games/FS9"},
        {{"-/games/FS9"}, "/games/FS9"},
        {{"--games"}, "-games"},
        {{"/games/A", "-B", "C"}, "/games/A B C"},
        {{"-"}, ""},
        {{"relative", "fs9"}, "relative fs9"},
    };
    for (const JoinCase& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(RootFromArguments(c.arguments), c.root);
    }
}

TEST(CommandLine, RootMustBeAnExistingFolder) {
    test::TempDir dir;
    dir.MakeDir("Flight Simulator 9");
    dir.Write("file.txt", "x");

    EXPECT_EQ(CheckSimulatorRoot(""), "No simulator folder was given on the command line.");
    EXPECT_EQ(CheckSimulatorRoot(dir / "missing"), "The simulator folder was not found:\n" + (dir / "missing"));
    EXPECT_EQ(CheckSimulatorRoot(dir / "file.txt"), "The simulator folder was not found:\n" + (dir / "file.txt"));
    EXPECT_EQ(CheckSimulatorRoot(dir / "Flight Simulator 9"), std::nullopt);
    // Wine users' folders come in any letter case.
    EXPECT_EQ(CheckSimulatorRoot(dir / "flight simulator 9"), std::nullopt);
    EXPECT_STREQ(kRootErrorCaption, "ERROR");
}

}  // namespace
}  // namespace quorvane::upgrade
