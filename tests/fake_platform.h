// A platform layer for tests of the trace writer and the run: it keeps every
// file in memory, records each call, and fails a chosen call on demand. Sine
// and cosine are the C library's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform.h"

namespace lms_test {

struct FakeFile {
    std::string name;
    std::string target;               // the file it is: its own name, or the file a link names
    std::string holder;               // whose bytes it holds: its target, or the file a view shows
    std::vector<std::string> writes;  // the bytes of each write call, in order
    std::size_t at = 0;               // where the next write goes
    bool closed = false;
};

struct FakePlatform {
    std::vector<FakeFile> files;
    std::string errors;  // what was printed on standard error
    // "create NAME", "identify NAME", "write NAME", "cut NAME", "sync NAME", "close NAME",
    // "read_back NAME", "hold stops", "release stops"
    std::vector<std::string> calls;
    std::map<std::string, std::string> links;  // a name that is another file under a new name
    // A name that shows another file's bytes under an identity of its own,
    // as an overlay's two folders can.
    std::map<std::string, std::string> views;
    std::map<std::string, std::string> contents;       // what each file holds, by target name
    std::map<std::string, lms::platform::Kind> kinds;  // a file that is not a regular one
    int fail_create = 0;                               // error code for create(), 0 for success
    int fail_identify = 0;                             // error code for identify(), 0 for success
    std::map<std::string, int> fail_cut;               // error code for cut(), by name
    int fail_write = 0;      // error code for every write(), 0 for success
    int fail_sync = 0;       // error code for sync(), 0 for success
    int fail_close = 0;      // error code for close(), 0 for success
    int fail_read_back = 0;  // error code for read_back(), 0 for success
    // What another process appends to a file, by name, as it is synced.
    std::map<std::string, std::string> appended;
    // The names whose files their user may write but not read.
    std::vector<std::string> unreadable;
};

// The state behind the fake calls; reset() starts afresh.
FakePlatform& fake();
void reset();

}  // namespace lms_test
