// The whole program, run as a process in a directory of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support.h"

namespace {

using lms_test::exists;
using lms_test::expect_sizes;
using lms_test::expected_trace;
using lms_test::Launch;
using lms_test::missing;
using lms_test::Outcome;
using lms_test::read_file;
using lms_test::record;
using lms_test::record_size;
using lms_test::run_lms;
using lms_test::Sizes;
using lms_test::Started;
using lms_test::TempDir;
using lms_test::trace_names;
using lms_test::trace_size;

constexpr long whole = static_cast<long>(trace_size);
// The size of "an earlier run", which the tests leave in a file beforehand.
constexpr long earlier = 14;

std::string trace_of(const TempDir& dir, const char* name) { return read_file(dir.path(name)); }

class Run : public ::testing::Test {
protected:
    std::string trace(const char* name) const { return trace_of(dir, name); }
    TempDir dir;
};

TEST_F(Run, SucceedsSilentlyAndWritesThreeFilesOfFortyRecords) {
    const Outcome outcome = run_lms(dir);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    for (const char* name : trace_names) {
        SCOPED_TRACE(name);
        const std::string content = trace(name);
        ASSERT_EQ(content.size(), trace_size);
        for (std::size_t at = 0; at < content.size(); ++at) {
            ASSERT_EQ(content[at] == '\r', at % record_size == 0) << "byte " << at;
            ASSERT_EQ(content[at] == '\n', at % record_size == 1) << "byte " << at;
        }
        EXPECT_EQ(record(content, 39).substr(2, 10), "  0.004875") << "last record is T = 39";
    }
}

TEST_F(Run, SecondRunReplacesLongerStaleFiles) {
    for (const char* name : trace_names) {
        lms_test::write_file(dir.path(name), std::string(5000, 'x'));
    }
    ASSERT_EQ(run_lms(dir).status, 0);
    const std::string first = trace("ERROR");
    ASSERT_EQ(run_lms(dir).status, 0);
    for (const char* name : trace_names) {
        EXPECT_EQ(trace(name).size(), trace_size) << name;
    }
    EXPECT_EQ(trace("ERROR"), first);
}

// Reads an open descriptor to its end, blocking, and closes it.
std::string read_all(int reader) {
    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    std::string received;
    char chunk[512];
    for (ssize_t got = 0; (got = read(reader, chunk, sizeof chunk)) > 0;) {
        received.append(chunk, static_cast<std::size_t>(got));
    }
    close(reader);
    return received;
}

// Opens a named pipe for reading, which waits for its writer, and reads it
// to its end; "<unopened>" when it cannot be opened.
std::string read_pipe(const std::string& path) {
    const int reader = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return reader < 0 ? "<unopened>" : read_all(reader);
}

// Whether the running lms comes to hold the file at `path` open for writing
// only, within 10 s; it fails when lms ends first.
::testing::AssertionResult comes_to_hold(Started& lms, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!lms.holds(path)) {
        if (!lms.running()) {
            return ::testing::AssertionFailure() << "lms ended first: " << lms.finish().err;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return ::testing::AssertionFailure()
                   << "lms never held " << path << " open for writing only";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::testing::AssertionSuccess();
}

// Named pipes in place of Y_OUT and ERROR. The run opens each for writing
// only, and so waits at ERROR until it has a reader, as any writer of a pipe
// does; each reader then gets the whole trace. Opened for update instead,
// a pipe would not wait, and its bytes would be dropped at close. Y_OUT has
// its reader from the start: while the run waits at ERROR, it must hold
// Y_OUT open for writing only.
TEST(RunIntoAPipe, WaitsForItsReaderAndDeliversTheWholeTrace) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.path("Y_OUT").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(dir.path("ERROR").c_str(), 0644), 0);
    const int Y_reader = open(dir.path("Y_OUT").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(Y_reader, 0);
    Started lms(dir);
    ASSERT_TRUE(comes_to_hold(lms, dir.path("Y_OUT"))) << "it must wait for ERROR's reader";
    ASSERT_TRUE(lms.running()) << "lms finished with no reader of ERROR: its bytes are lost";
    const int E_reader = open(dir.path("ERROR").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(E_reader, 0);
    const std::string Y_received = read_all(Y_reader);
    const std::string E_received = read_all(E_reader);
    const Outcome outcome = lms.finish();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Y_received, expected_trace("Y_OUT"));
    EXPECT_EQ(E_received, expected_trace("ERROR"));
    EXPECT_EQ(trace_of(dir, "DESIRED"), expected_trace("DESIRED"));
}

// A signal that ends a process, sent while the files are written, waits
// until they are closed: the run then ends as the signal ends it, and no
// file is left half written. Beside the usual stops (Ctrl+C's SIGINT,
// SIGTERM, SIGHUP), a user's own (SIGUSR1) and a timer's (SIGALRM). ERROR
// is a pipe that the test holds open and has filled, so that the run waits
// at ERROR's write, after DESIRED's and Y_OUT's, until the test drains it,
// well after the signal.
TEST(RunAskedToStop, EndsAsAskedOnceEveryFileIsWhole) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(strsignal(stop));
        const TempDir dir;
        ASSERT_EQ(mkfifo(dir.path("ERROR").c_str(), 0644), 0);
        const int pipe = open(dir.path("ERROR").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(pipe, 0);
        const std::string filler(4096, 'x');
        std::size_t filled = 0;
        for (ssize_t put = 0; (put = write(pipe, filler.data(), filler.size())) > 0;) {
            filled += static_cast<std::size_t>(put);
        }
        Started lms(dir);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (trace_of(dir, "Y_OUT").size() != lms_test::trace_size &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(lms.running()) << "lms ended before ERROR's write";
        ASSERT_TRUE(lms.send(stop));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(lms.running()) << "the stop did not wait for ERROR";
        std::string received;
        char chunk[4096];
        while (received.size() < filled + lms_test::trace_size &&
               std::chrono::steady_clock::now() < deadline) {
            const ssize_t got = read(pipe, chunk, sizeof chunk);
            if (got > 0) {
                received.append(chunk, static_cast<std::size_t>(got));
            } else if (!lms.running()) {
                break;  // it ended without writing ERROR's records
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        close(pipe);
        const Outcome outcome = lms.finish();
        EXPECT_EQ(outcome.signal, stop) << "status " << outcome.status << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "");
        ASSERT_GE(received.size(), filled);
        EXPECT_EQ(received.substr(filled), expected_trace("ERROR"));
        EXPECT_EQ(trace_of(dir, "DESIRED"), expected_trace("DESIRED"));
        EXPECT_EQ(trace_of(dir, "Y_OUT"), expected_trace("Y_OUT"));
    }
}

// A trace file that cannot be cut after its records: ERROR is a memory
// file sealed against shrinking, holding an earlier run's 2,080 bytes,
// reached through the test's /proc entry for it. Its line names it, and
// DESIRED and Y_OUT, written before it, are whole: none is left empty.
TEST(RunWhereAFileCannotBeCut, NamesItAndWritesTheOthersInFull) {
    const int sealed = memfd_create("earlier", MFD_ALLOW_SEALING | MFD_CLOEXEC);
    if (sealed < 0) {
        GTEST_SKIP() << "memfd_create is refused here: " << std::strerror(errno);
    }
    const std::string earlier(2 * lms_test::trace_size, 'x');
    ASSERT_EQ(write(sealed, earlier.data(), earlier.size()), static_cast<ssize_t>(earlier.size()));
    ASSERT_EQ(fcntl(sealed, F_ADD_SEALS, F_SEAL_SHRINK), 0);
    const TempDir dir;
    const std::string proc = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(sealed);
    ASSERT_EQ(symlink(proc.c_str(), dir.path("ERROR").c_str()), 0);
    const Outcome outcome = run_lms(dir);
    close(sealed);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "lms: ERROR: Operation not permitted\n");
    EXPECT_EQ(trace_of(dir, "DESIRED"), expected_trace("DESIRED"));
    EXPECT_EQ(trace_of(dir, "Y_OUT"), expected_trace("Y_OUT"));
}

// A reader of Y_OUT that goes away before the run writes: the write fails
// with EPIPE and is reported, and the other files are still written in
// full, instead of SIGPIPE ending the run without a word. ERROR is a pipe
// too, so that the run waits at its opening until Y_OUT's reader has gone.
TEST(RunIntoAPipe, AReaderThatGoesAwayIsAReportedFailure) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.path("Y_OUT").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(dir.path("ERROR").c_str(), 0644), 0);
    const int gone = open(dir.path("Y_OUT").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(gone, 0);
    Started lms(dir);
    // Wait until the run holds Y_OUT open: it then waits at ERROR.
    ASSERT_TRUE(comes_to_hold(lms, dir.path("Y_OUT")));
    close(gone);
    const std::string received = read_pipe(dir.path("ERROR"));
    const Outcome outcome = lms.finish();
    EXPECT_EQ(outcome.status, 1) << "-1 is a run ended by a signal";
    EXPECT_EQ(outcome.err, "lms: Y_OUT: Broken pipe\n");
    EXPECT_EQ(received, expected_trace("ERROR"));
    EXPECT_EQ(trace_of(dir, "DESIRED"), expected_trace("DESIRED"));
}

// A trace file that its owner may write but not read (mode 200) is
// written: the run opens it for writing only. Root may read any file, so as
// root the run is made as nobody, in a folder of nobody's, with a copy of
// the program there: nobody may not be able to reach the build tree.
TEST(RunIntoAWriteOnlyFile, WritesIt) {
    const TempDir dir;
    lms_test::write_file(dir.path("Y_OUT"), "an earlier run");
    ASSERT_EQ(chmod(dir.path("Y_OUT").c_str(), 0200), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir.path().c_str(), lms_test::nobody, lms_test::nobody), 0);
        ASSERT_EQ(chown(dir.path("Y_OUT").c_str(), lms_test::nobody, lms_test::nobody), 0);
    }
    Launch launch;
    launch.unprivileged = true;
    launch.executable = dir.path("lms");
    lms_test::copy_lms(launch.executable);
    const Outcome outcome = run_lms(dir, launch);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The run must leave the mode as it found it; its owner may then let
    // itself read the file (root reads it as it is).
    struct stat after {};
    ASSERT_EQ(stat(dir.path("Y_OUT").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0200u);
    ASSERT_EQ(chmod(dir.path("Y_OUT").c_str(), 0600), 0);
    EXPECT_EQ(trace_of(dir, "Y_OUT"), expected_trace("Y_OUT"));
}

// Under a file-size limit every trace file fails with its reason, instead
// of SIGXFSZ ending the run without a word with a part of DESIRED on disk.
TEST(RunUnderAFileSizeLimit, ReportsEachFileAsTooLarge) {
    const TempDir dir;
    Launch launch;
    launch.file_size_limit = 1024;
    const Outcome outcome = run_lms(dir, launch);
    EXPECT_EQ(outcome.status, 1) << "-1 is a run ended by a signal";
    EXPECT_EQ(outcome.err,
              "lms: DESIRED: File too large\n"
              "lms: Y_OUT: File too large\n"
              "lms: ERROR: File too large\n");
}

// Any argument stops the program before it touches a file: the traces of an
// earlier run stay as they are.
struct ArgumentCase {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // how standard output begins
    std::string err;  // how standard error begins
};

void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << "lms";
    for (const std::string& argument : c.arguments) {
        *os << " '" << argument << "'";
    }
}

const std::string usage = "usage: lms\n";
std::string refused(const std::string& what, const std::string& argument) {
    return "lms: " + what + " '" + argument + "'\n" + usage;
}
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}
const ArgumentCase argument_cases[] = {
    {{"--help"}, 0, usage, ""},
    // "/?" is help only where it is the system's convention (DOS, Windows).
    {{"/?"}, 2, "", refused("unknown argument", "/?")},
    {{"--version"}, 0, "lms " LMS_VERSION "\n", ""},
    {{"-h"}, 0, usage, ""},
    {{"-H"}, 2, "", refused("unknown argument", "-H")},
    {{""}, 2, "", refused("unknown argument", "")},
    {{"DESIRED"}, 2, "", refused("unknown argument", "DESIRED")},
    {{"--", "x"}, 2, "", refused("unknown argument", "x")},
    {{"--", "--help"}, 2, "", refused("unknown argument", "--help")},
    {{"--", "--"}, 2, "", refused("unknown argument", "--")},
    {{"--help", "--version"}, 2, "", refused("unexpected argument", "--version")},
    {{"--version", "x"}, 2, "", refused("unexpected argument", "x")},
    // What an argument holds is shown, never acted on by the terminal.
    {{"\x1b[31mx"}, 2, "", refused("unknown argument", "\\033[31mx")},
    {{"a\tb\nc\x7f"}, 2, "", refused("unknown argument", "a\\011b\\012c\\177")},
    {{"C:\\x"}, 2, "", refused("unknown argument", "C:\\\\x")},
    // Every byte outside printable ASCII is shown, 8-bit control characters
    // (CSI, U+009B, in UTF-8 and raw) and UTF-8 text alike.
    {{"\xc2\x9b"
      "31m"},
     2,
     "",
     refused("unknown argument", "\\302\\23331m")},
    {{"\x9b"
      "31m"},
     2,
     "",
     refused("unknown argument", "\\23331m")},
    {{"caf\xc3\xa9"}, 2, "", refused("unknown argument", "caf\\303\\251")},
    {{"--help", std::string(100, '\x01')},
     2,
     "",
     refused("unexpected argument", repeated("\\001", 100))},
};

class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, AnswerWithoutTouchingTheTraces) {
    const ArgumentCase& c = GetParam();
    const TempDir dir;
    lms_test::write_file(dir.path("DESIRED"), "an earlier run");
    const Outcome outcome = run_lms(dir, {c.arguments, "", {}});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out);
    EXPECT_EQ(outcome.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(c.out.empty() ? outcome.out : outcome.err, "");
    if (c.status == 2) {
        EXPECT_NE(outcome.err.find("lms --help"), std::string::npos) << "no hint: " << outcome.err;
    }
    if (c.status == 0 && c.arguments[0] != "--version") {
        EXPECT_NE(outcome.out.find(LMS_MANUAL), std::string::npos) << outcome.out;
    }
    if (c.status == 0 && c.arguments[0] == "--version") {
        EXPECT_EQ(outcome.out, c.out) << "more than the version";
    }
    EXPECT_EQ(trace_of(dir, "DESIRED"), "an earlier run");
    EXPECT_FALSE(exists(dir.path("Y_OUT")));
    EXPECT_FALSE(exists(dir.path("ERROR")));
}

INSTANTIATE_TEST_SUITE_P(Cases, Arguments, ::testing::ValuesIn(argument_cases));

// "--" ends the options: alone, it leaves a plain run.
TEST(Arguments, DoubleDashAlonePerformsTheRun) {
    const TempDir dir;
    const Outcome outcome = run_lms(dir, {{"--"}, "", {}});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out + outcome.err, "");
    for (const char* name : trace_names) {
        EXPECT_EQ(trace_of(dir, name), expected_trace(name)) << name;
    }
}

Launch gone_reader(const char* argument) {
    Launch launch{{argument}, "", {}};
    launch.output_reader_gone = true;
    return launch;
}

// Help or the version that cannot be printed, on a full device, on a closed
// standard output or into a pipe whose reader has gone, is reported like any
// failed write.
TEST(Arguments, AnAnswerThatCannotBePrintedIsAnError) {
    const struct {
        const char* argument;
        Launch launch;
        const char* err;
    } cases[] = {
        {"--help",
         {{"--help"}, "/dev/full", {}},
         "lms: standard output: No space left on device\n"},
        {"--version",
         {{"--version"}, "/dev/full", {}},
         "lms: standard output: No space left on device\n"},
        {"--help", {{"--help"}, "", {1}}, "lms: standard output: Bad file descriptor\n"},
        {"--version", {{"--version"}, "", {1}}, "lms: standard output: Bad file descriptor\n"},
        {"--help", gone_reader("--help"), "lms: standard output: Broken pipe\n"},
        {"--version", gone_reader("--version"), "lms: standard output: Broken pipe\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.argument) + (c.launch.output_reader_gone ? " | (gone)"
                                                : c.launch.closed.empty()   ? " >/dev/full"
                                                                            : " >&-"));
        const TempDir dir;
        const Outcome outcome = run_lms(dir, c.launch);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_FALSE(exists(dir.path("DESIRED")));
    }
}

// Started with standard descriptors closed, the run must not hand one of
// them to a trace file: the message of a failure would then land in it.
// The run fills each closed one from the null device before it opens a
// file: while it waits at ERROR, a FIFO with no reader yet, each descriptor
// that was closed is on /dev/null, and none of 0, 1 and 2 is a trace file.
TEST(ClosedStandardStreams, AreFilledFromTheNullDeviceBeforeAnyFileOpens) {
    for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
        SCOPED_TRACE(closed.size() == 1 ? "2 closed" : "0, 1 and 2 closed");
        const TempDir dir;
        ASSERT_EQ(mkfifo(dir.path("ERROR").c_str(), 0644), 0);
        Started lms(dir, {{}, "", closed});
        ASSERT_TRUE(comes_to_hold(lms, dir.path("Y_OUT")));
        for (const int fd : closed) {
            EXPECT_EQ(lms.descriptor(fd), "/dev/null") << "descriptor " << fd;
        }
        for (int fd = 0; fd <= 2; ++fd) {
            EXPECT_EQ(lms.descriptor(fd).rfind(dir.path(), 0), std::string::npos) << fd;
        }
        const std::string received = read_pipe(dir.path("ERROR"));
        const Outcome outcome = lms.finish();
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(received, expected_trace("ERROR"));
        EXPECT_EQ(trace_of(dir, "DESIRED"), expected_trace("DESIRED"));
    }
}

// And a failure's message then goes to the null device, not into a file.
TEST(ClosedStandardStreams, NeverCarryAMessageIntoATraceFile) {
    for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
        SCOPED_TRACE(closed.size() == 1 ? "2 closed" : "0, 1 and 2 closed");
        const TempDir dir;
        ASSERT_EQ(mkdir(dir.path("Y_OUT").c_str(), 0755), 0);
        EXPECT_EQ(run_lms(dir, {{}, "", closed}).status, 1);
        EXPECT_EQ(trace_of(dir, "DESIRED"), "");
    }
}

// Root ignores permissions, so failures are made with a directory where a
// trace file should be (it cannot be created) or a link to /dev/full (every
// write fails when the buffered file is flushed).
enum class Block { directory, full_device };

const char* reason(Block block) {
    return block == Block::directory ? "Is a directory" : "No space left on device";
}

struct FailureCase {
    const char* file;
    Block block;
    Sizes sizes;  // what the other files hold afterwards
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.file << (c.block == Block::directory ? " is a directory" : " links to /dev/full");
}

// When a file cannot be created, opening stops there: the files already open
// are closed empty and the later ones never created. When a write fails, the
// failure is reported by name and the other files are still written in full.
const FailureCase failure_cases[] = {
    {"DESIRED", Block::directory, {{"Y_OUT", missing}, {"ERROR", missing}}},
    {"Y_OUT", Block::directory, {{"DESIRED", 0}, {"ERROR", missing}}},
    {"ERROR", Block::directory, {{"DESIRED", 0}, {"Y_OUT", 0}}},
    {"DESIRED", Block::full_device, {{"Y_OUT", whole}, {"ERROR", whole}}},
    {"Y_OUT", Block::full_device, {{"DESIRED", whole}, {"ERROR", whole}}},
    {"ERROR", Block::full_device, {{"DESIRED", whole}, {"Y_OUT", whole}}},
};

class RunFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RunFailure, ReportsTheFileAndExitsWithStatusOne) {
    const FailureCase& c = GetParam();
    const TempDir dir;
    if (c.block == Block::directory) {
        ASSERT_EQ(mkdir(dir.path(c.file).c_str(), 0755), 0);
    } else {
        ASSERT_EQ(symlink("/dev/full", dir.path(c.file).c_str()), 0);
    }

    const Outcome outcome = run_lms(dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, std::string("lms: ") + c.file + ": " + reason(c.block) + "\n");
    expect_sizes(dir, c.sizes);
}

INSTANTIATE_TEST_SUITE_P(Files, RunFailure, ::testing::ValuesIn(failure_cases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.file) +
                                    (info.param.block == Block::directory ? "_directory" : "_full");
                         });

// One file under two names (a symbolic or a hard link): the later name is
// refused as it is opened, as a file that cannot be created is, so that the
// records of one file never overwrite the other's and success is never
// reported with a wrong file. Devices are not files with records: two names
// of /dev/null still make a run.
TEST(OneFileUnderTwoNames, IsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* link;
        const char* target;
        bool hard;
        const char* err;  // "" for a run that succeeds
        Sizes sizes;      // what the files hold afterwards
    } cases[] = {
        {"Y_OUT",
         "DESIRED",
         false,
         "lms: Y_OUT: the same file as DESIRED\n",
         {{"DESIRED", 0}, {"Y_OUT", 0}, {"ERROR", missing}}},
        {"ERROR",
         "DESIRED",
         true,
         "lms: ERROR: the same file as DESIRED\n",
         {{"DESIRED", earlier}, {"Y_OUT", 0}, {"ERROR", earlier}}},
        {"ERROR",
         "Y_OUT",
         false,
         "lms: ERROR: the same file as Y_OUT\n",
         {{"DESIRED", 0}, {"Y_OUT", 0}, {"ERROR", 0}}},
        {"DESIRED", "/dev/null", false, "", {{"DESIRED", 0}, {"Y_OUT", 0}, {"ERROR", whole}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.hard ? " hard-linked to " : " -> ") + c.target);
        const TempDir dir;
        const std::string target = c.target[0] == '/' ? c.target : dir.path(c.target);
        if (c.hard) {
            lms_test::write_file(target, "an earlier run");
            ASSERT_EQ(link(target.c_str(), dir.path(c.link).c_str()), 0);
        } else {
            ASSERT_EQ(symlink(target.c_str(), dir.path(c.link).c_str()), 0);
        }
        if (c.target[0] == '/') {
            ASSERT_EQ(symlink(target.c_str(), dir.path("Y_OUT").c_str()), 0);
        }
        const Outcome outcome = run_lms(dir);
        EXPECT_EQ(outcome.status, c.err[0] == '\0' ? 0 : 1);
        EXPECT_EQ(outcome.err, c.err);
        expect_sizes(dir, c.sizes);
    }
}

// Every pair of the trace files, the later a link to the earlier, which
// holds an earlier run: the later is refused as it opens, naming both, the
// earlier keeps its bytes, and no later file is made. (The pairs are the
// list's, so a file added to it is compared with each before it, or this
// fails by its name.)
TEST(OneFileUnderTwoNames, EveryPairOfTraceFilesIsRefusedAsItOpens) {
    const std::size_t count = std::size(trace_names);
    for (std::size_t earlier = 0; earlier < count; ++earlier) {
        for (std::size_t later = earlier + 1; later < count; ++later) {
            const std::string first = trace_names[earlier];
            const std::string second = trace_names[later];
            SCOPED_TRACE(second + " -> " + first);
            const TempDir dir;
            lms_test::write_file(dir.path(first), "an earlier run");
            ASSERT_EQ(symlink(dir.path(first).c_str(), dir.path(second).c_str()), 0);
            const Outcome outcome = run_lms(dir);
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err, "lms: " + second + ": the same file as " + first + "\n");
            EXPECT_EQ(trace_of(dir, first.c_str()), "an earlier run");
            for (std::size_t after = later + 1; after < count; ++after) {
                EXPECT_FALSE(lms_test::exists(dir.path(trace_names[after]))) << trace_names[after];
            }
        }
    }
}

// A FIFO under two names (a hard link) is refused as a regular file is:
// its reader would get DESIRED's records and then Y_OUT's.
TEST(OneFileUnderTwoNames, IsRefusedForAFifoToo) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.path("DESIRED").c_str(), 0644), 0);
    ASSERT_EQ(link(dir.path("DESIRED").c_str(), dir.path("Y_OUT").c_str()), 0);
    const int reader = open(dir.path("DESIRED").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const Outcome outcome = run_lms(dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "lms: Y_OUT: the same file as DESIRED\n");
    EXPECT_EQ(read_all(reader), "");
    EXPECT_FALSE(exists(dir.path("ERROR")));
}

// Where a system program that a test needs is, or "" when it is not
// installed.
std::string installed(const char* name) {
    for (const std::string folder : {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"}) {
        if (access((folder + name).c_str(), X_OK) == 0) {
            return folder + name;
        }
    }
    return "";
}

// strace, started to fail every call of `calls` with the error `code` (its fault
// injection), on the files at `paths` only unless there are none, around
// `program` and its arguments.
Launch injecting(const std::string& strace, const std::string& calls, const std::string& code,
                 const std::vector<std::string>& paths, const std::vector<std::string>& program) {
    Launch launch;
    launch.executable = strace;
    // (LeakSanitizer, in a sanitizer build, cannot work under ptrace.)
    launch.arguments = {"-o", "/dev/null",
                        "-E", "ASAN_OPTIONS=detect_leaks=0",
                        "-e", "inject=" + calls + ":error=" + code};
    for (const std::string& path : paths) {
        launch.arguments.insert(launch.arguments.end(), {"-P", path});
    }
    launch.arguments.insert(launch.arguments.end(), program.begin(), program.end());
    return launch;
}

// Whether strace can inject faults here: a ptrace that a sandbox refuses
// makes it fail to start its program. The probe is a system program that
// must fail (status 1) when its call does: coreutils' `sync --data` for
// fdatasync, `stat` for the calls that look at a file.
bool injects(const std::string& strace, const std::string& calls, const std::string& code,
             const std::vector<std::string>& probe) {
    const TempDir dir;
    lms_test::write_file(dir.path("probe"), "");
    std::vector<std::string> program = probe;
    program.push_back(dir.path("probe"));
    Launch plain;
    plain.executable = program[0];
    plain.arguments.assign(program.begin() + 1, program.end());
    return run_lms(dir, plain).status == 0 &&
           run_lms(dir, injecting(strace, calls, code, {dir.path("probe")}, program)).status == 1;
}

// A regular trace file is synced before it is closed, and a sync that fails
// (as one does when the disk under the file cannot take what was written)
// fails the run with the file's name. strace makes the fdatasync of one
// file fail with EIO; a device is not synced, so /dev/null as DESIRED,
// with every sync failing, still leaves DESIRED out of the messages.
TEST(RunOnAFailingDisk, ReportsEachFileWhoseSyncFails) {
    const std::string strace = installed("strace");
    const std::string sync = installed("sync");
    if (strace.empty() || sync.empty()) {
        GTEST_SKIP()
            << "strace or sync is not installed: the failing sync is left to the fake layer";
    }
    const std::string calls = "fdatasync,fsync";
    if (!injects(strace, calls, "EIO", {sync, "--data"})) {
        GTEST_SKIP()
            << "strace cannot inject a fault here: the failing sync is left to the fake layer";
    }
    for (const char* name : trace_names) {
        SCOPED_TRACE(name);
        const TempDir dir;
        const Launch launch = injecting(strace, calls, "EIO", {dir.path(name)}, {LMS_EXECUTABLE});
        const Outcome outcome = run_lms(dir, launch);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, std::string("lms: ") + name + ": Input/output error\n");
    }
    // Every sync fails, where the device is not synced.
    const TempDir dir;
    ASSERT_EQ(symlink("/dev/null", dir.path("DESIRED").c_str()), 0);
    const Outcome outcome = run_lms(dir, injecting(strace, calls, "EIO", {}, {LMS_EXECUTABLE}));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "lms: Y_OUT: Input/output error\nlms: ERROR: Input/output error\n");
}

// A trace file that cannot be looked at (fstat fails, as a 32-bit C library's
// does for a large inode number, or a sandbox's refusal) fails its open with
// the reason: unlooked at, it could be an earlier file under another name,
// or a regular file left unsynced. The later files are never created.
TEST(RunWhereAFileCannotBeLookedAt, FailsItsOpenWithTheReason) {
    const std::string strace = installed("strace");
    const std::string stat = installed("stat");
    const std::string calls = "fstat,fstat64,newfstatat,statx";
    if (strace.empty() || stat.empty() || !injects(strace, calls, "EOVERFLOW", {stat})) {
        GTEST_SKIP()
            << "strace cannot inject a fault here: the failed look is left to the fake layer";
    }
    const struct {
        const char* name;
        Sizes sizes;  // what the files hold afterwards
    } cases[] = {
        {"DESIRED", {{"DESIRED", 0}, {"Y_OUT", missing}, {"ERROR", missing}}},
        {"Y_OUT", {{"DESIRED", 0}, {"Y_OUT", 0}, {"ERROR", missing}}},
        {"ERROR", {{"DESIRED", 0}, {"Y_OUT", 0}, {"ERROR", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const Launch launch =
            injecting(strace, calls, "EOVERFLOW", {dir.path(c.name)}, {LMS_EXECUTABLE});
        const Outcome outcome = run_lms(dir, launch);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err,
                  std::string("lms: ") + c.name + ": Value too large for defined data type\n");
        expect_sizes(dir, c.sizes);
    }
}

// With its standard streams closed and no /dev/null to fill them (an empty
// /dev, in a mount namespace of the test's own), a trace file must still not
// take descriptor 0, 1 or 2: the message for ERROR would land in it.
TEST(ClosedStandardStreams, WithoutANullDeviceStillKeepMessagesOutOfTraceFiles) {
    const std::string unshare = installed("unshare");
    Launch probe;
    probe.executable = unshare;
    probe.arguments = {"--map-root-user", "--mount", "/bin/sh", "-c",
                       "mount -t tmpfs none /dev && test ! -e /dev/null"};
    if (unshare.empty() || run_lms(TempDir(), probe).status != 0) {
        GTEST_SKIP() << "no mount namespace with an empty /dev can be made here";
    }
    for (const char* closing : {"2>&-", "<&- >&- 2>&-"}) {
        SCOPED_TRACE(closing);
        const TempDir dir;
        ASSERT_EQ(mkdir(dir.path("ERROR").c_str(), 0755), 0);
        Launch launch;
        launch.executable = unshare;
        launch.arguments = {"--map-root-user",
                            "--mount",
                            "/bin/sh",
                            "-c",
                            "mount -t tmpfs none /dev && exec \"$0\" " + std::string(closing),
                            LMS_EXECUTABLE};
        const Outcome outcome = run_lms(dir, launch);
        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_EQ(trace_of(dir, "DESIRED"), "");
        EXPECT_EQ(trace_of(dir, "Y_OUT"), "");
    }
}

// Nor with neither the null device nor the root folder to fill a closed
// descriptor (strace fails both opens): the trace file that would take
// descriptor 2 is refused, the run fails, and the earlier run's files keep
// their bytes.
TEST(ClosedStandardStreams, WithNothingToFillThemRefuseTheFileThatWouldTakeOne) {
    const std::string strace = installed("strace");
    const std::string cat = installed("cat");
    if (strace.empty() || cat.empty() || !injects(strace, "openat", "ENOENT", {cat})) {
        GTEST_SKIP() << "strace cannot inject a fault here";
    }
    const TempDir dir;
    lms_test::write_file(dir.path("DESIRED"), "an earlier run");
    Launch launch = injecting(strace, "openat", "ENOENT", {"/dev/null", "/"}, {LMS_EXECUTABLE});
    launch.closed = {2};
    EXPECT_EQ(run_lms(dir, launch).status, 1);
    EXPECT_EQ(trace_of(dir, "DESIRED"), "an earlier run");
    EXPECT_FALSE(exists(dir.path("Y_OUT")));
    EXPECT_FALSE(exists(dir.path("ERROR")));
}

// The run needs little stack: the files' buffers are static. Under a 16 KiB
// stack, where /bin/true still runs, it writes the same bytes, five runs out
// of five. The limit counts the environment's strings too, so both run with
// an environment of their own, as small as a shell needs. (A sanitizer
// build needs far more stack for itself.)
TEST(RunOnASmallStack, WritesTheSameBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more than 16 KiB of stack of its own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer needs more than 16 KiB of stack of its own";
#endif
#endif
    const auto small_stack = [](const TempDir& dir, const std::string& program) {
        Launch launch;
        launch.executable = "/usr/bin/env";
        launch.arguments = {"-i", "PATH=/usr/bin:/bin",          "/bin/sh",
                            "-c", "ulimit -s 16 && exec \"$0\"", program};
        return run_lms(dir, launch);
    };
    if (small_stack(TempDir(), "/bin/true").status != 0) {
        GTEST_SKIP() << "even /bin/true does not run under a 16 KiB stack here";
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE("run " + std::to_string(attempt + 1));
        const TempDir dir;
        const Outcome outcome = small_stack(dir, LMS_EXECUTABLE);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        for (const char* name : trace_names) {
            EXPECT_EQ(trace_of(dir, name), expected_trace(name)) << name;
        }
    }
}

// A run that fails before it writes leaves an earlier run's files as they
// were: every file is opened, looked at and compared first, and none is
// written until all three have passed. Each case has an earlier run's
// files in every place that is not the fault.
TEST(EarlierFiles, SurviveARunThatFailsBeforeItWrites) {
    const std::string strace = installed("strace");
    const std::string stat = installed("stat");
    const std::string looks = "fstat,fstat64,newfstatat,statx";
    const bool can_inject =
        !strace.empty() && !stat.empty() && injects(strace, looks, "EOVERFLOW", {stat});
    const struct {
        const char* what;
        const char* fault;   // the file that fails
        const char* target;  // a link's target, or "" for a folder in its place
        const char* err;
    } cases[] = {
        {"Y_OUT is a folder", "Y_OUT", "", "lms: Y_OUT: Is a directory\n"},
        {"ERROR is a folder", "ERROR", "", "lms: ERROR: Is a directory\n"},
        {"Y_OUT links to DESIRED", "Y_OUT", "DESIRED", "lms: Y_OUT: the same file as DESIRED\n"},
        {"ERROR links to Y_OUT", "ERROR", "Y_OUT", "lms: ERROR: the same file as Y_OUT\n"},
        {"ERROR cannot be looked at", "ERROR", "*",
         "lms: ERROR: Value too large for defined data type\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool injected = c.target[0] == '*';
        if (injected && !can_inject) {
            continue;  // strace cannot inject here: the fake layer's test covers it
        }
        const TempDir dir;
        for (const char* name : trace_names) {
            if (name != std::string(c.fault) || injected) {
                lms_test::write_file(dir.path(name), "an earlier run");
            }
        }
        if (injected) {
        } else if (c.target[0] == '\0') {
            ASSERT_EQ(mkdir(dir.path(c.fault).c_str(), 0755), 0);
        } else {
            ASSERT_EQ(symlink(c.target, dir.path(c.fault).c_str()), 0);
        }
        const Outcome outcome = injected
                                    ? run_lms(dir, injecting(strace, looks, "EOVERFLOW",
                                                             {dir.path(c.fault)}, {LMS_EXECUTABLE}))
                                    : run_lms(dir);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, c.err);
        for (const char* name : trace_names) {
            if (name != std::string(c.fault) || injected) {
                EXPECT_EQ(trace_of(dir, name), "an earlier run") << name;
            }
        }
    }
}

// Runs `script` with sh as root of a user and mount namespace of its own,
// its first argument lms; whether such a namespace can be made here is
// `probe`'s status.
Launch in_namespace(const std::string& unshare, const std::string& script) {
    Launch launch;
    launch.executable = unshare;
    launch.arguments = {"--map-root-user", "--mount", "/bin/sh", "-c", script, LMS_EXECUTABLE};
    return launch;
}

// Two views of one file that the system shows with two identities: DESIRED
// through an overlay's merged folder, Y_OUT a link to the same file in its
// upper folder. The names cannot be told apart at opening; Y_OUT's records
// go over DESIRED's, which DESIRED, read back, shows: its line says so, and
// success is not reported. The overlay lives in a mount namespace of the
// test's own.
TEST(TwoViewsOfOneFile, AWriteOverTheOtherIsFoundAndNamed) {
    const std::string unshare = installed("unshare");
    const TempDir dir;
    for (const char* folder : {"lower", "upper", "work", "merged"}) {
        ASSERT_EQ(mkdir(dir.path(folder).c_str(), 0755), 0);
    }
    const std::string mount = "mount -t overlay overlay -o lowerdir='" + dir.path("lower") +
                              "',upperdir='" + dir.path("upper") + "',workdir='" +
                              dir.path("work") + "' '" + dir.path("merged") + "'";
    if (unshare.empty() ||
        run_lms(dir, in_namespace(unshare, mount + " && exec true")).status != 0) {
        GTEST_SKIP() << "no overlay can be mounted in a namespace of the test's own here";
    }
    lms_test::write_file(dir.path("upper/DESIRED"), "an earlier run");
    ASSERT_EQ(symlink(dir.path("upper/DESIRED").c_str(), dir.path("upper/Y_OUT").c_str()), 0);
    const Outcome outcome = run_lms(
        dir, in_namespace(unshare, mount + " && cd '" + dir.path("merged") + "' && exec \"$0\""));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "lms: DESIRED: changed during the run by another name or another process\n");
    EXPECT_EQ(read_file(dir.path("upper/DESIRED")), expected_trace("Y_OUT"));
    EXPECT_EQ(read_file(dir.path("upper/ERROR")), expected_trace("ERROR"));
}

// A FUSE view of the run's folder (bindfs), which passes each file's inode
// number through under a device of its own: a file and its view cannot be
// told apart as they open. In a user, mount and process namespace of the
// test's own, so that the view goes with it:
// - Y_OUT a link to DESIRED through the view: Y_OUT's records go over
//   DESIRED's, which DESIRED, read back, shows, and its line names it;
// - the same through a bind mount, the kernel's own view, as the control:
//   there the two names are one file, refused as they open;
// - a view that saw DESIRED empty while an earlier run's 2,080 bytes were
//   written under the real name: every file still ends after its records.
TEST(FuseViews, AWriteThroughAViewIsFoundAndAStaleLookCutsNothingShort) {
    const std::string unshare = installed("unshare");
    const std::string bindfs = installed("bindfs");
    const TempDir dir;
    ASSERT_EQ(mkdir(dir.path("real").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.path("view").c_str(), 0755), 0);
    const auto namespaced = [&](const std::string& script) {
        Launch launch;
        launch.executable = unshare;
        launch.arguments = {"--map-root-user",
                            "--mount",
                            "--pid",
                            "--fork",
                            "/bin/sh",
                            "-c",
                            "cd '" + dir.path("") + "' && " + script,
                            LMS_EXECUTABLE};
        return launch;
    };
    if (unshare.empty() || bindfs.empty() ||
        run_lms(dir, namespaced("'" + bindfs + "' real view && exec true")).status != 0) {
        GTEST_SKIP() << "no bindfs view can be mounted in a namespace of the test's own here"
                     << " (it needs unshare, bindfs and FUSE)";
    }
    const std::string fuse = "'" + bindfs + "' real view";
    const std::string changed =
        "lms: DESIRED: changed during the run by another name or another process\n";
    const struct {
        const char* what;
        std::string script;
        int status;
        std::string err;
    } cases[] = {
        {"Y_OUT a link to DESIRED through the FUSE view",
         fuse + " && cd real && ln -s ../view/DESIRED Y_OUT && exec \"$0\"", 1, changed},
        {"the same through a bind mount",
         "mount --bind real view && cd real && ln -s ../view/DESIRED Y_OUT && exec \"$0\"", 1,
         "lms: Y_OUT: the same file as DESIRED\n"},
        {"a stale look through the view",
         fuse + " && : > view/DESIRED && test ! -s view/DESIRED && head -c 2080 /dev/zero > " +
             "real/DESIRED && cd view && exec \"$0\"",
         0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"DESIRED", "Y_OUT", "ERROR"}) {
            unlink(dir.path(std::string("real/") + name).c_str());
        }
        const Outcome outcome = run_lms(dir, namespaced(c.script));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.err);
        if (c.status == 0) {
            for (const char* name : {"DESIRED", "Y_OUT", "ERROR"}) {
                EXPECT_EQ(read_file(dir.path(std::string("real/") + name)), expected_trace(name))
                    << name;
            }
        }
    }
}

// A block device holds records as a file does: two names of one device are
// refused, and a device whose sync fails fails the run. It needs root and a
// loop device over a file of the test's own, removed after.
class LoopDevice {
public:
    explicit LoopDevice(const TempDir& dir) {
        const std::string losetup = installed("losetup");
        const std::string image = dir.path("image");
        lms_test::write_file(image, std::string(64 * 1024, '\0'));
        if (geteuid() != 0 || losetup.empty()) {
            return;
        }
        const std::string command = "'" + losetup + "' -f --show '" + image + "' 2> /dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256] = {};
            if (fgets(line, sizeof line, pipe) != nullptr) {
                path_ = std::string(line, strcspn(line, "\n"));
            }
            pclose(pipe);
        }
        losetup_ = losetup;
    }
    ~LoopDevice() {
        if (!path_.empty()) {
            const std::string command = "'" + losetup_ + "' -d '" + path_ + "'";
            static_cast<void>(std::system(command.c_str()));
        }
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string losetup_;
    std::string path_;  // "" when none could be set up
};

TEST(BlockDevices, AreComparedAndSyncedAsStorage) {
    const TempDir dir;
    const LoopDevice device(dir);
    if (device.path().empty()) {
        GTEST_SKIP() << "no loop device can be set up here (it needs root and losetup)";
    }
    {
        SCOPED_TRACE("DESIRED and Y_OUT name one device");
        const TempDir run;
        ASSERT_EQ(symlink(device.path().c_str(), run.path("DESIRED").c_str()), 0);
        ASSERT_EQ(symlink(device.path().c_str(), run.path("Y_OUT").c_str()), 0);
        const Outcome outcome = run_lms(run);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "lms: Y_OUT: the same file as DESIRED\n");
        EXPECT_FALSE(exists(run.path("ERROR")));
    }
    const std::string strace = installed("strace");
    const std::string sync = installed("sync");
    const std::string calls = "fdatasync,fsync";
    if (strace.empty() || sync.empty() || !injects(strace, calls, "EIO", {sync, "--data"})) {
        GTEST_SKIP()
            << "strace cannot inject a fault here: the failing sync is left to the fake layer";
    }
    SCOPED_TRACE("DESIRED a device whose sync fails");
    const TempDir run;
    ASSERT_EQ(symlink(device.path().c_str(), run.path("DESIRED").c_str()), 0);
    const Outcome outcome =
        run_lms(run, injecting(strace, calls, "EIO", {device.path()}, {LMS_EXECUTABLE}));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "lms: DESIRED: Input/output error\n");
}

// A standard stream on a non-blocking pipe that is full when the line comes
// (a parent that reads it in its own time) is waited on: the line arrives
// whole, and the status is the run's own.
TEST(FullNonBlockingStreams, AreWaitedOnAndLoseNoLine) {
    const struct {
        const char* what;
        bool on_error;  // standard error, or standard output
        std::vector<std::string> arguments;
        int status;
        std::string line;  // what the stream must end with
    } cases[] = {
        {"a failure's line", true, {}, 1, "lms: Y_OUT: Is a directory\n"},
        {"the version", false, {"--version"}, 0, "lms " LMS_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        ASSERT_EQ(mkdir(dir.path("Y_OUT").c_str(), 0755), 0);
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        std::string filler(4096, 'x');
        std::size_t filled = 0;
        for (ssize_t put = 0; (put = write(ends[1], filler.data(), filler.size())) > 0;) {
            filled += static_cast<std::size_t>(put);
        }
        ASSERT_EQ(errno, EAGAIN);
        Launch launch;
        launch.arguments = c.arguments;
        (c.on_error ? launch.error_descriptor : launch.output_descriptor) = ends[1];
        Started lms(dir, launch);
        close(ends[1]);
        // While the pipe is full, the program waits; let it reach its write.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::string received = read_all(ends[0]);
        const Outcome outcome = lms.finish();
        EXPECT_EQ(outcome.status, c.status);
        ASSERT_EQ(received.size(), filled + c.line.size());
        EXPECT_EQ(received.substr(filled), c.line);
    }
}

}  // namespace
