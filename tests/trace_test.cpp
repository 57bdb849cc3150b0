#include "trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support.h"

namespace {

using lms_test::read_file;
using lms_test::TempDir;

std::string written(const TempDir& dir, double time, double value) {
    const std::string path = dir.path("TRACE");
    lms::TraceFile::Buffer buffer;
    lms::TraceFile file(path.c_str(), buffer);
    EXPECT_TRUE(file.open());
    file.write(lms::TimeField(time), value);
    EXPECT_TRUE(file.close());
    EXPECT_TRUE(file.confirm());
    return read_file(path);
}

TEST(TraceRecord, Format) {
    const struct {
        double time, value;
        const char* record;
    } cases[] = {
        // The time field drops trailing zeros and a bare decimal point.
        {0.0, 2.0, "\r\n         0      2.000000"},
        {0.000125, 1.4142136, "\r\n  0.000125      1.414214"},
        {0.00025, -0.01, "\r\n   0.00025     -0.010000"},
        {0.001, 0.0069304, "\r\n     0.001      0.006930"},
        {0.004875, 1.1179844, "\r\n  0.004875      1.117984"},
        // Six significant digits; outside 1e-4 .. 1e5 the exponent form.
        {1.0 / 3.0, 0.0, "\r\n  0.333333      0.000000"},
        {1.5e-5, 0.0, "\r\n   1.5e-05      0.000000"},
        {1234567.0, 0.0, "\r\n1.23457e+06      0.000000"},
        // A tiny negative keeps its sign.
        {0.00075, -1e-9, "\r\n   0.00075     -0.000000"},
        // A value wider than its field is not cut.
        {0.0, -12345678.25, "\r\n         0    -12345678.250000"},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record + 2);
        EXPECT_EQ(written(dir, c.time, c.value), c.record);
    }
}

// The time field against printf, through a file: every whole sample of
// 1/8000 s up to 1 s (a run's 40 and far beyond, written from their
// microseconds), and times beside them that are no whole number of
// microseconds, or below 100 us, or from 1 s on, or negative, which take
// the general conversion.
TEST(TraceRecord, TimeFieldIsPrintfs) {
    std::vector<double> times;
    for (int T = 0; T <= 8000; ++T) {
        times.push_back(T / 8000.0);
    }
    for (const double time : {-0.0, -0.000125, 0.00009, 0.0001, 0.000099999, 0.0001000001, 0.999999,
                              0.9999995, 1.000125, 1.0 / 3.0, 0.0012345678, 1e-6, 5e-5}) {
        times.push_back(time);
    }
    const TempDir dir;
    const std::string path = dir.path("TRACE");
    lms::TraceFile::Buffer buffer;
    lms::TraceFile file(path.c_str(), buffer);
    ASSERT_TRUE(file.open());
    std::string expected;
    for (const double time : times) {
        file.write(lms::TimeField(time), 0.0);
        char record[64];
        std::snprintf(record, sizeof record, "\r\n%10g    %10f", time, 0.0);
        expected += record;
    }
    ASSERT_TRUE(file.close());
    const std::string got = read_file(path);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t at = 0; at < got.size(); at += 26) {
        ASSERT_EQ(got.substr(at, 26), expected.substr(at, 26)) << "record " << at / 26;
    }
}

// Through the system: a file that outgrows its buffer on a full device
// fails at the first write that reaches the system, and says so once, however
// many records follow.
TEST(TraceFile, AFullDeviceIsReportedOnceMidFile) {
    const TempDir dir;
    const std::string path = dir.path("TRACE");
    ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    lms::TraceFile::Buffer buffer;
    lms::TraceFile file(path.c_str(), buffer);
    ASSERT_TRUE(file.open());
    testing::internal::CaptureStderr();
    for (int T = 0; T < 4 * static_cast<int>(lms::TraceFile::capacity) / 26; ++T) {
        file.write(lms::TimeField(T / 8000.0), 1.0);
    }
    const std::string before_close = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.close());
    const std::string at_close = testing::internal::GetCapturedStderr();
    EXPECT_EQ(before_close, "lms: " + path + ": No space left on device\n");
    EXPECT_EQ(at_close, "");
}

}  // namespace
