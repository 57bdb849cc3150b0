#include "trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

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
