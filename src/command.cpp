#include "command.h"

#include "platform.h"
#include "simulation.h"

#ifndef LMS_VERSION
#error "LMS_VERSION must be the project's version"
#endif

namespace lms {

namespace {

constexpr const char* help =
    "usage: lms\n"
    "Runs a 22-tap LMS adaptive filter on a 1000 Hz tone for 40 samples and\n"
    "writes DESIRED, Y_OUT and ERROR into the current directory, replacing\n"
    "any there. --version prints the version. More: man lms\n";

constexpr const char* version = "lms " LMS_VERSION "\n";

constexpr const char* usage =
    "usage: lms\n"
    "lms --help tells what it does.\n";

bool same(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Prints an answer on standard output: 0, or 1 when it could not be printed.
int answer(const char* text) {
    int error = 0;
    if (!platform::print(platform::Stream::output, text, error)) {
        platform::report("standard output", error);
        return 1;
    }
    return 0;
}

}  // namespace

int command(int count, const char* const* arguments) {
    platform::open_standard_streams();
    if (count <= 0) {
        return run();
    }
    if (count == 1 && (same(arguments[0], "--help") || same(arguments[0], "/?"))) {
        return answer(help);
    }
    if (count == 1 && same(arguments[0], "--version")) {
        return answer(version);
    }
    int ignored = 0;
    platform::print(platform::Stream::error, usage, ignored);
    return usage_status;
}

}  // namespace lms
