// Helpers for tests that work with real files and a real lms process.
#pragma once

#include <string>

namespace lms_test {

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
};

// Runs the lms executable with `dir` as its current directory, with standard
// input closed off (/dev/null), and captures what it prints.
Outcome run_lms(const TempDir& dir);

// The whole file, or "<missing>" when it cannot be read.
std::string read_file(const std::string& path);

void write_file(const std::string& path, const std::string& content);

bool exists(const std::string& path);

}  // namespace lms_test
