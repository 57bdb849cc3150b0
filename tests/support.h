// Helpers for tests that work with real files and a real lms process.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace lms_test {

// The trace files of a run, in the order it creates them.
inline const char* const trace_names[] = {"DESIRED", "Y_OUT", "ERROR"};

// A record is CR LF, a time field of 10, four spaces and a value field of
// 10; a run's trace file holds 40 of them.
constexpr std::size_t record_size = 2 + 10 + 4 + 10;
constexpr std::size_t trace_size = 40 * record_size;

// The record of sample T in a trace file's content.
std::string record(const std::string& content, int T);

// What a trace file holds after a run, by name: its size in bytes, or
// `missing` when it must not exist. A name left out is not checked.
constexpr long missing = -1;
using Sizes = std::map<std::string, long>;

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name = "") const;

private:
    std::string path_;
};

struct Outcome {
    int status;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
    int signal = 0;  // the signal that ended it, when one did
};

// How lms is started: standard input on /dev/null, standard output and
// error captured, unless changed here.
struct Launch {
    std::vector<std::string> arguments;
    std::string output;               // a file for standard output, instead of capturing it
    std::vector<int> closed;          // standard descriptors to close before the start
    bool unprivileged = false;        // when run as root, run lms as nobody (uid and gid 65534)
    std::string executable{};         // the program to start, instead of the build's lms
    bool output_reader_gone = false;  // standard output a pipe whose reader has closed it
    long file_size_limit = 0;         // in bytes: RLIMIT_FSIZE for lms, when not 0
    int output_descriptor = -1;       // an open descriptor for standard output, instead
    int error_descriptor = -1;        // an open descriptor for standard error, instead
};

// A copy of the build's lms at `path`, mode 0755 whatever the umask, for a
// user who cannot reach the build tree (the checkout may sit in a folder
// only its owner can enter).
void copy_lms(const std::string& path);

// The user that `unprivileged` runs lms as, when the tests run as root.
constexpr unsigned nobody = 65534;

// The lms executable, started with `dir` as its current directory; finish()
// waits for it to end.
class Started {
public:
    explicit Started(const TempDir& dir, const Launch& launch = {});
    ~Started();  // kills it if it is still running
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool running();
    // Sends it the signal; false when it could not be sent.
    bool send(int signal) const;
    // Whether the process has the file at `path` open for writing only
    // (read from /proc).
    bool holds(const std::string& path) const;
    // What the process's descriptor `fd` is open on (read from /proc), or ""
    // when it is closed.
    std::string descriptor(int fd) const;
    Outcome finish();

private:
    TempDir capture_;  // its own folder, so the run's holds only what lms writes
    int pid_;
    int wait_status_ = 0;
    bool ended_ = false;
};

// Starts lms and waits for it.
Outcome run_lms(const TempDir& dir, const Launch& launch = {});

// The whole file, or "<missing>" when it cannot be read.
std::string read_file(const std::string& path);

// The expected trace file NAME (DESIRED, Y_OUT or ERROR) of tests/expected/.
std::string expected_trace(const char* name);

void write_file(const std::string& path, const std::string& content);

bool exists(const std::string& path);

// Each file of `sizes` in `dir` is of its size, or missing: one gtest
// failure for each that is not.
void expect_sizes(const TempDir& dir, const Sizes& sizes);

}  // namespace lms_test
