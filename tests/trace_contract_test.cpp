// The trace writer's promises, checked through a fake platform layer that
// records every call: when records reach the file, and what happens after a
// failure.
#include <gtest/gtest.h>

#include <ostream>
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

TEST_F(TraceContract, ARunsRecordsReachTheFileInOneWriteAtClose) {
    lms::TraceFile::Buffer buffer;
    lms::TraceFile file("DESIRED", buffer);
    ASSERT_TRUE(file.open());
    for (int T = 0; T < lms::sample_count; ++T) {
        file.write(lms::TimeField(T / 8000.0), 1.0);
    }
    ASSERT_EQ(fake().files.size(), 1u);
    EXPECT_TRUE(fake().files[0].writes.empty()) << "records were written before close";
    ASSERT_TRUE(file.close());
    ASSERT_EQ(fake().files[0].writes.size(), 1u);
    EXPECT_EQ(fake().files[0].writes[0].size(), lms::sample_count * 26u);
    const std::string& content = fake().files[0].writes[0];
    EXPECT_EQ(content.substr(0, 52), "\r\n         0      1.000000\r\n  0.000125      1.000000");
    EXPECT_EQ(content.substr(content.size() - 10), "  1.000000")
        << "nothing follows the last record";
    EXPECT_TRUE(fake().files[0].closed);
    EXPECT_EQ(fake().errors, "");
}

TEST_F(TraceContract, AFileThatOutgrowsTheBufferIsWrittenABufferAtATimeInOrder) {
    const int records = 3 * static_cast<int>(lms::TraceFile::capacity) / 26;
    std::string all;
    lms::TraceFile::Buffer buffer;
    lms::TraceFile file("Y_OUT", buffer);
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

// A failure of a file is reported once, by the first call that fails;
// after it nothing more is written, and a file that was created is still
// closed.
struct FailureCase {
    const char* what;
    const char* name;
    int create, identify, write, cut, sync, close;  // the error each call fails with, 0 for none
    int records;                                    // how many records are written
    int writes;          // write calls that reach the layer; -1: never created
    const char* errors;  // what standard error gets
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

const int many = 4 * static_cast<int>(lms::TraceFile::capacity) / 26;  // several buffers' worth

const FailureCase failure_cases[] = {
    {"a failed write stops the writes", "ERROR", 0, 0, 28, 0, 0, 0, many, 1,
     "lms: ERROR: reason 28\n"},
    {"a failed cut", "ERROR", 0, 0, 0, 1, 0, 0, 1, 1, "lms: ERROR: reason 1\n"},
    {"a failed sync", "Y_OUT", 0, 0, 0, 0, 5, 0, 1, 1, "lms: Y_OUT: reason 5\n"},
    {"a failed close", "DESIRED", 0, 0, 0, 0, 0, 5, 1, 1, "lms: DESIRED: reason 5\n"},
    {"a failed write and close: the first", "ERROR", 0, 0, 28, 0, 0, 5, 1, 1,
     "lms: ERROR: reason 28\n"},
    {"a failed sync and close: the first", "ERROR", 0, 0, 0, 0, 5, 9, 1, 1,
     "lms: ERROR: reason 5\n"},
    {"a file that cannot be created", "Y_OUT", 21, 0, 0, 0, 0, 0, 1, -1, "lms: Y_OUT: reason 21\n"},
    // A file that cannot be looked at is neither compared nor synced
    // unseen: it fails as it opens, and is closed again, unwritten.
    {"a file that cannot be looked at", "DESIRED", 0, 75, 0, 0, 0, 5, 1, 0,
     "lms: DESIRED: reason 75\n"},
};

class TraceFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override { lms_test::reset(); }
};

TEST_P(TraceFailure, IsReportedOnceAndEndsTheWrites) {
    const FailureCase& c = GetParam();
    fake().fail_create = c.create;
    fake().fail_identify = c.identify;
    fake().fail_write = c.write;
    if (c.cut != 0) {
        fake().fail_cut[c.name] = c.cut;
    }
    fake().fail_sync = c.sync;
    fake().fail_close = c.close;
    lms::TraceFile::Buffer buffer;
    lms::TraceFile file(c.name, buffer);
    EXPECT_EQ(file.open(), c.create == 0 && c.identify == 0);
    for (int T = 0; T < c.records; ++T) {
        file.write(lms::TimeField(T / 8000.0), 1.0);
    }
    EXPECT_FALSE(file.close());
    if (c.writes < 0) {
        EXPECT_TRUE(fake().files.empty());
    } else {
        EXPECT_EQ(fake().files.at(0).writes.size(), static_cast<std::size_t>(c.writes));
        EXPECT_TRUE(fake().files.at(0).closed) << "a failed file must still be closed";
    }
    EXPECT_EQ(fake().errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Calls, TraceFailure, ::testing::ValuesIn(failure_cases));

// The whole run over the fake layer: the files are opened, written and
// closed in the order of the list. On a disk with room for only
// some of them, this order decides which files are whole. Each file is
// looked at as it opens, and the comparison of names and the sync use what
// that look found. Nothing is cut before it is written: each file's records
// go from its start, the file is cut after them, synced, and looked at
// again, and each is read back once all are closed; stops are held from
// before the first write to after the last read.
TEST_F(TraceContract, TheRunOpensWritesAndClosesTheFilesInOrder) {
    fake().contents["DESIRED"] = "an earlier run " + std::string(2000, 'x');
    fake().contents["ERROR"] = "a shorter one";
    EXPECT_EQ(lms::run(), 0);
    const std::vector<std::string> calls = {
        "create DESIRED",  "identify DESIRED", "create Y_OUT",      "identify Y_OUT",
        "create ERROR",    "identify ERROR",   "hold stops",        "write DESIRED",
        "cut DESIRED",     "sync DESIRED",     "identify DESIRED",  "close DESIRED",
        "write Y_OUT",     "cut Y_OUT",        "sync Y_OUT",        "identify Y_OUT",
        "close Y_OUT",     "write ERROR",      "cut ERROR",         "sync ERROR",
        "identify ERROR",  "close ERROR",      "read_back DESIRED", "read_back Y_OUT",
        "read_back ERROR", "release stops",
    };
    EXPECT_EQ(fake().calls, calls);
    EXPECT_EQ(fake().errors, "");
    for (const auto& file : fake().files) {
        ASSERT_EQ(file.writes.size(), 1u) << file.name;
        EXPECT_EQ(fake().contents[file.name], file.writes[0])
            << "the earlier bytes are not all gone";
        EXPECT_EQ(file.writes[0].size(), lms::sample_count * 26u) << file.name;
    }
}

// A run that fails at opening writes nothing: an earlier run's files keep
// their bytes.
TEST_F(TraceContract, AFailedOpeningLeavesTheEarlierFilesAsTheyWere) {
    const struct {
        const char* what;
        int identify;      // the error the look fails with, 0 for none
        const char* link;  // a name linked to DESIRED, or ""
        const char* errors;
    } cases[] = {
        {"a failed look", 75, "", "lms: DESIRED: reason 75\n"},
        {"ERROR a link to DESIRED", 0, "ERROR", "lms: ERROR: the same file as DESIRED\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lms_test::reset();
        fake().fail_identify = c.identify;
        if (c.link[0] != '\0') {
            fake().links[c.link] = "DESIRED";
        }
        for (const char* name : {"DESIRED", "Y_OUT", "ERROR"}) {
            fake().contents[name] = "an earlier run";
        }
        EXPECT_EQ(lms::run(), 1);
        EXPECT_EQ(fake().errors, c.errors);
        for (const char* name : {"DESIRED", "Y_OUT", "ERROR"}) {
            EXPECT_EQ(fake().contents[name], "an earlier run") << name;
        }
        for (const auto& file : fake().files) {
            EXPECT_TRUE(file.writes.empty()) << file.name;
            EXPECT_TRUE(file.closed) << file.name;
        }
    }
}

// A file that fails as it is written or cut (a full disk, a file sealed
// against shrinking) is the only one lost, and its line names it: every
// other file is written in full, none is left empty.
TEST_F(TraceContract, AFileThatCannotBeCutIsTheOnlyOneLost) {
    for (const char* failing : {"DESIRED", "Y_OUT", "ERROR"}) {
        SCOPED_TRACE(failing);
        lms_test::reset();
        for (const char* name : {"DESIRED", "Y_OUT", "ERROR"}) {
            fake().contents[name] = "an earlier run " + std::string(2000, 'x');
        }
        fake().fail_cut[failing] = 1;
        EXPECT_EQ(lms::run(), 1);
        EXPECT_EQ(fake().errors, std::string("lms: ") + failing + ": reason 1\n");
        for (const auto& file : fake().files) {
            const std::string& content = fake().contents[file.name];
            if (file.name == failing) {
                EXPECT_GT(content.size(), lms::sample_count * 26u)
                    << "the earlier tail is still there";
            } else {
                EXPECT_EQ(content, file.writes.at(0)) << file.name;
            }
        }
    }
}

// What changed a file during the run is found, and the file's line says
// so: a write through a view of it under another name, which the system
// shows as another file (a FUSE mount, an overlay's two folders), shows in
// the file it went over when that is read back; a process that appends to
// a file shows in its length. A file that its user may not read is vouched
// for by its length, and a read back that fails fails the file.
TEST_F(TraceContract, AFileChangedByAnotherNameOrProcessFailsTheRun) {
    const std::string changed = ": changed during the run by another name or another process\n";
    fake().views["Y_OUT"] = "DESIRED";
    EXPECT_EQ(lms::run(), 1);
    EXPECT_EQ(fake().errors, "lms: DESIRED" + changed);

    lms_test::reset();
    fake().appended["ERROR"] = "\r\nmore";
    EXPECT_EQ(lms::run(), 1);
    EXPECT_EQ(fake().errors, "lms: ERROR" + changed);

    lms_test::reset();
    fake().unreadable = {"Y_OUT"};
    EXPECT_EQ(lms::run(), 0);
    EXPECT_EQ(fake().errors, "");

    lms_test::reset();
    fake().fail_read_back = 13;
    EXPECT_EQ(lms::run(), 1);
    EXPECT_EQ(fake().errors,
              "lms: DESIRED: reason 13\nlms: Y_OUT: reason 13\nlms: ERROR: reason 13\n");
}

// A failed sync fails the run as a failed write does: the data may never
// reach the disk, so success cannot be reported. Only a regular file or a
// block device is synced: a FIFO or a character device has no storage.
TEST_F(TraceContract, AFailedSyncFailsTheRun) {
    fake().fail_sync = 5;
    EXPECT_EQ(lms::run(), 1);
    EXPECT_EQ(fake().errors,
              "lms: DESIRED: reason 5\nlms: Y_OUT: reason 5\nlms: ERROR: reason 5\n");

    lms_test::reset();
    fake().fail_sync = 5;
    fake().kinds["DESIRED"] = lms::platform::Kind::fifo;
    fake().kinds["Y_OUT"] = lms::platform::Kind::block;
    fake().kinds["ERROR"] = lms::platform::Kind::other;
    EXPECT_EQ(lms::run(), 1);
    EXPECT_EQ(fake().errors, "lms: Y_OUT: reason 5\n");
}

// A file that cannot be looked at fails the run as it opens: the later
// files are never created, and nothing is written.
TEST_F(TraceContract, AFileThatCannotBeLookedAtFailsTheRun) {
    fake().fail_identify = 75;
    EXPECT_EQ(lms::run(), 1);
    EXPECT_EQ(fake().errors, "lms: DESIRED: reason 75\n");
    const std::vector<std::string> calls = {"create DESIRED", "identify DESIRED", "close DESIRED"};
    EXPECT_EQ(fake().calls, calls);
}

// A trace file that is an earlier one under another name is refused when it
// is opened, as a file that cannot be created is: nothing is written, the
// files open are closed, and the later ones are never created.
TEST_F(TraceContract, OneFileUnderTwoNamesIsRefused) {
    using lms::platform::Kind;
    const struct {
        const char* link;
        const char* target;
        Kind kind;  // what the file under two names is
        std::vector<std::string> created;
        const char* errors;  // "" for a run that succeeds
    } cases[] = {
        {"Y_OUT",
         "DESIRED",
         Kind::regular,
         {"DESIRED", "Y_OUT"},
         "lms: Y_OUT: the same file as DESIRED\n"},
        {"ERROR",
         "DESIRED",
         Kind::regular,
         {"DESIRED", "Y_OUT", "ERROR"},
         "lms: ERROR: the same file as DESIRED\n"},
        {"ERROR",
         "Y_OUT",
         Kind::regular,
         {"DESIRED", "Y_OUT", "ERROR"},
         "lms: ERROR: the same file as Y_OUT\n"},
        // A FIFO's reader would get both files' records, one after the other.
        {"Y_OUT",
         "DESIRED",
         Kind::fifo,
         {"DESIRED", "Y_OUT"},
         "lms: Y_OUT: the same file as DESIRED\n"},
        // A block device is storage: two names of one are one.
        {"Y_OUT",
         "DESIRED",
         Kind::block,
         {"DESIRED", "Y_OUT"},
         "lms: Y_OUT: the same file as DESIRED\n"},
        // A device holds no records: two names of the null device still run.
        {"Y_OUT", "DESIRED", Kind::other, {"DESIRED", "Y_OUT", "ERROR"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
        lms_test::reset();
        fake().links[c.link] = c.target;
        fake().kinds[c.target] = c.kind;
        EXPECT_EQ(lms::run(), c.errors[0] == '\0' ? 0 : 1);
        EXPECT_EQ(fake().errors, c.errors);
        std::vector<std::string> created;
        for (const auto& file : fake().files) {
            created.push_back(file.name);
            EXPECT_EQ(file.writes.empty(), c.errors[0] != '\0') << file.name;
            EXPECT_TRUE(file.closed) << file.name;
        }
        EXPECT_EQ(created, c.created);
    }
}

}  // namespace
