// A platform layer for tests of the trace writer: it keeps every file in
// memory, records each call, and fails a chosen call on demand.
#pragma once

#include <string>
#include <vector>

namespace lms_test {

struct FakeFile {
    std::string name;
    std::vector<std::string> writes;  // the bytes of each write call, in order
    bool closed = false;
};

struct FakePlatform {
    std::vector<FakeFile> files;
    std::vector<std::string> reports;  // "NAME: error"
    int fail_create = 0;               // error code for create(), 0 for success
    int fail_write = 0;                // error code for every write(), 0 for success
    int fail_close = 0;                // error code for close(), 0 for success
};

// The state behind the fake calls; reset() starts afresh.
FakePlatform& fake();
void reset();

}  // namespace lms_test
