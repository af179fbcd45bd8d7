// The benchmark window's start-up report from given machine facts.
#include "app/devtools/machine_report.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Checks how MachineReport turns a TMachineFacts into ordered text lines, once with every fact
// given and once with only the processor count and pixels per inch. The facts are set by hand, so
// the expected text does not depend on the machine running the test.
TEST(MachineReport, ListsProcessorsScreenMemoryAndProfileInOrder) {
    TMachineFacts facts;
    facts.processors = 8;
    facts.pixelsPerInch = 96;
    facts.dpi = std::pair{96, 96};
    // Bytes become whole megabytes, rounded down: the available memory is one byte short of 3073
    // MB and prints as 3072. The casts keep the large shifts from overflowing int.
    facts.memory =
        TMemoryFacts{uint64_t(16) << 30, (uint64_t(3) << 30) + 1048575, uint64_t(1) << 47, 5 << 20};
    facts.profilePath = "/home/a/.local/share/Tolvex++/display_profile.icc";
    EXPECT_EQ(MachineReport(facts), (std::vector<std::string>{
                                        "8 Processor(s)",
                                        "96 ppi (PixelsPerInch)",
                                        "96 , 96 dpi ( LOGPIXELS X,Y )",
                                        "",
                                        "TotalPhys: 16384 MB",
                                        "AvailPhys: 3072 MB",
                                        "TotalVirtual: 134217728 MB",
                                        "AvailVirtual: 5 MB",
                                        "",
                                        "/home/a/.local/share/Tolvex++/display_profile.icc",
                                    }));
}

TEST(MachineReport, MissingFactsLeaveTheirLinesOutButKeepBothSeparators) {
    TMachineFacts facts;
    facts.processors = 2;
    facts.pixelsPerInch = 120;
    // Three blanks, not two: the empty profile path still takes its line after both separators.
    EXPECT_EQ(MachineReport(facts),
              (std::vector<std::string>{"2 Processor(s)", "120 ppi (PixelsPerInch)", "", "", ""}));
}

} // namespace
} // namespace kiln
