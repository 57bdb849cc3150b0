// The expected trace files, which every build's Traces.MatchTheExpectedFiles
// compares its run with byte for byte, hold the values the scenario is
// known by: so each build prints them. The files themselves come from
// expected/generate.py, apart from the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace {

using lms_test::expected_trace;
using lms_test::record;

std::string right_aligned(const std::string& field) {
    return std::string(field.size() < 10 ? 10 - field.size() : 0, ' ') + field;
}

TEST(ExpectedTraces, HoldTheListedRecords) {
    const std::string desired = expected_trace("DESIRED");
    const std::string Y_out = expected_trace("Y_OUT");
    const std::string code = expected_trace("ERROR");
    for (const std::string* file : {&desired, &Y_out, &code}) {
        ASSERT_EQ(file->size(), lms_test::trace_size);
    }
    const struct {
        int T;
        const char *time, *D, *Y, *E;
    } rows[] = {
        {0, "0", "2.000000", "0.000000", "2.000000"},
        {1, "0.000125", "1.414214", "0.000000", "1.414214"},
        {2, "0.00025", "0.000000", "0.010000", "-0.010000"},
        {3, "0.000375", "-1.414214", "0.006930", "-1.421143"},
        {6, "0.00075", "-0.000000", "-0.019010", "0.019009"},
        {39, "0.004875", "1.414213", "1.117984", "0.296229"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.T);
        const std::string head = "\r\n" + right_aligned(row.time) + "    ";
        EXPECT_EQ(record(desired, row.T), head + right_aligned(row.D));
        EXPECT_EQ(record(Y_out, row.T), head + right_aligned(row.Y));
        EXPECT_EQ(record(code, row.T), head + right_aligned(row.E));
    }
}

// The shortened full-turn constant moves the desired signal's sixth decimal.
TEST(ExpectedTraces, HoldTheDesiredValuesMovedByTheShortenedFullTurn) {
    const std::string desired = expected_trace("DESIRED");
    const struct {
        std::vector<int> T;
        const char* D;
    } groups[] = {
        // clang-format off
        {{1},                 "1.414214"},
        {{7, 15, 23, 31, 39}, "1.414213"},
        {{22, 30, 38},        "-0.000001"},
        {{26, 34},            "0.000001"},
        {{6, 14},             "-0.000000"},
        // clang-format on
    };
    for (const auto& group : groups) {
        for (const int T : group.T) {
            EXPECT_EQ(record(desired, T).substr(16), right_aligned(group.D)) << "T = " << T;
        }
    }
}

}  // namespace
