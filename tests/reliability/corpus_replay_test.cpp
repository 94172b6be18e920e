// Every committed fuzz corpus replayed through its target's entry: the seeds
// and every input that once found a fault stay regression tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "tests/support/temp_folder.h"

namespace korvat::fuzz {

// Found by gtest through the namespace of FuzzTarget, hence its place outside the unnamed one;
// failures then show the name instead of raw bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplay, EveryInputKeepsTheTargetsProperties) {
    const std::filesystem::path folder =
        std::filesystem::path(KORVAT_FUZZ_CORPUS_DIR) / GetParam().name;
    // Fatal, because iterating a missing folder would throw.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        try {
            GetParam().run(testing::ReadFile(entry.path()));
        } catch (const PropertyViolation& violation) {
            // Names the input and goes on, so one violation does not hide others. Another kind of
            // exception ends the loop and fails the test.
            ADD_FAILURE() << entry.path().filename() << ": " << violation.what();
        }
        ++replayed;
    }
    // Without this, a folder with no regular files would pass.
    EXPECT_GT(replayed, 0) << "the corpus of " << GetParam().name << " is empty";
}

INSTANTIATE_TEST_SUITE_P(AllTargets, CorpusReplay, ::testing::ValuesIn(kFuzzTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvat::fuzz
