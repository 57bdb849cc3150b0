// The trace writer's promises, checked through a fake platform layer that
// records every call: when records reach the file, and what happens after a
// failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"
#include "simulation.h"
#include "trace.h"

namespace {

using lms_test::fake;

class TraceContract : public ::testing::Test {
protected:
    void SetUp() override { lms_test::reset(); }
};

constexpr int records_per_run = 40;

TEST_F(TraceContract, ARunsRecordsReachTheFileInOneWriteAtClose) {
    lms::TraceFile file("DESIRED");
    ASSERT_TRUE(file.open());
    for (int T = 0; T < records_per_run; ++T) {
        file.write(lms::TimeField(T / 8000.0), 1.0);
    }
    ASSERT_EQ(fake().files.size(), 1u);
    EXPECT_TRUE(fake().files[0].writes.empty()) << "records were written before close";
    ASSERT_TRUE(file.close());
    ASSERT_EQ(fake().files[0].writes.size(), 1u);
    EXPECT_EQ(fake().files[0].writes[0].size(), records_per_run * 26u);
    EXPECT_EQ(fake().files[0].writes[0].substr(0, 26), "\r\n         0      1.000000");
    EXPECT_TRUE(fake().files[0].closed);
    EXPECT_TRUE(fake().reports.empty());
}

TEST_F(TraceContract, AFileThatOutgrowsTheBufferIsWrittenABufferAtATimeInOrder) {
    const int records = 3 * static_cast<int>(lms::TraceFile::capacity) / 26;
    std::string all;
    lms::TraceFile file("Y_OUT");
    ASSERT_TRUE(file.open());
    for (int T = 0; T < records; ++T) {
        const lms::TimeField time(T / 8000.0);
        file.write(time, -0.5);
    }
    ASSERT_TRUE(file.close());
    const auto& writes = fake().files.at(0).writes;
    EXPECT_GE(writes.size(), 3u);
    for (const std::string& chunk : writes) {
        EXPECT_LE(chunk.size(), lms::TraceFile::capacity);
        EXPECT_EQ(chunk.substr(0, 2), "\r\n") << "a record was split between two writes";
        all += chunk;
    }
    ASSERT_EQ(all.size(), static_cast<std::size_t>(records) * 26u);
    for (int T = 0; T < records; T += 997) {
        EXPECT_EQ(all.substr(static_cast<std::size_t>(T) * 26 + 16, 10), " -0.500000") << T;
    }
}

TEST_F(TraceContract, AFailedWriteIsReportedOnceAndNothingMoreIsWritten) {
    fake().fail_write = 28;
    lms::TraceFile file("ERROR");
    ASSERT_TRUE(file.open());
    const int records = 4 * static_cast<int>(lms::TraceFile::capacity) / 26;
    for (int T = 0; T < records; ++T) {
        file.write(lms::TimeField(T / 8000.0), 1.0);
    }
    EXPECT_FALSE(file.close());
    EXPECT_EQ(fake().files.at(0).writes.size(), 1u) << "writes went on after the first failure";
    EXPECT_TRUE(fake().files.at(0).closed) << "a failed file must still be closed";
    ASSERT_EQ(fake().reports.size(), 1u);
    EXPECT_EQ(fake().reports[0], "ERROR: 28");
}

TEST_F(TraceContract, AFailedCloseIsReported) {
    fake().fail_close = 5;
    lms::TraceFile file("DESIRED");
    ASSERT_TRUE(file.open());
    file.write(lms::TimeField(0.0), 2.0);
    EXPECT_FALSE(file.close());
    ASSERT_EQ(fake().reports.size(), 1u);
    EXPECT_EQ(fake().reports[0], "DESIRED: 5");
}

TEST_F(TraceContract, AFileWhoseWriteAndCloseBothFailIsReportedOnce) {
    fake().fail_write = 28;
    fake().fail_close = 5;
    lms::TraceFile file("ERROR");
    ASSERT_TRUE(file.open());
    file.write(lms::TimeField(0.0), 2.0);
    EXPECT_FALSE(file.close());
    EXPECT_TRUE(fake().files.at(0).closed);
    ASSERT_EQ(fake().reports.size(), 1u);
    EXPECT_EQ(fake().reports[0], "ERROR: 28") << "the first failure is the one reported";
}

TEST_F(TraceContract, AFileThatCannotBeCreatedIsReportedAndNeverWritten) {
    fake().fail_create = 21;
    lms::TraceFile file("Y_OUT");
    EXPECT_FALSE(file.open());
    file.write(lms::TimeField(0.0), 2.0);
    EXPECT_FALSE(file.close());
    EXPECT_TRUE(fake().files.empty());
    ASSERT_EQ(fake().reports.size(), 1u);
    EXPECT_EQ(fake().reports[0], "Y_OUT: 21");
}

// The whole run over the fake layer: the files are created, written and
// closed in the order DESIRED, Y_OUT, ERROR. On a disk with room for only
// some of them, this order decides which files are whole.
TEST_F(TraceContract, TheRunCreatesWritesAndClosesTheFilesInOrder) {
    EXPECT_EQ(lms::run(), 0);
    const std::vector<std::string> in_order = {
        "create DESIRED", "create Y_OUT", "create ERROR", "write DESIRED", "close DESIRED",
        "write Y_OUT",    "close Y_OUT",  "write ERROR",  "close ERROR",
    };
    EXPECT_EQ(fake().calls, in_order);
    EXPECT_TRUE(fake().reports.empty());
}

}  // namespace
