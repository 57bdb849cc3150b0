#include "command.h"

#include "message.h"
#include "platform.h"
#include "simulation.h"

#ifndef LMS_VERSION
#error "LMS_VERSION must be the project's version"
#endif

namespace lms {

namespace {

constexpr int usage_status = 2;

// The usage line and the help name the program as the user runs it on this
// system (platform::invocation()).
constexpr const char* help =
    "Runs a 22-tap LMS adaptive filter on a 1000 Hz tone for 40 samples and\n"
    "writes DESIRED, Y_OUT and ERROR into the current directory, replacing\n"
    "any there. --version prints the version. More: ";

constexpr const char* version = "lms " LMS_VERSION "\n";

bool same(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Prints an answer on standard output: 0, or 1 when it could not be printed.
int answer(const char* const* parts, int count) {
    int code = 0;
    for (int i = 0; i < count; ++i) {
        if (!platform::print(platform::Stream::standard_output, parts[i], code)) {
            report("standard output", code);
            return 1;
        }
    }
    return 0;
}

// Prints "lms: WHAT 'ARGUMENT'", the usage line and the hint on standard
// error, and returns the usage status.
int refuse(const char* what, const char* argument) {
    const char* const usage[] = {"usage: ", platform::invocation(), "\n", platform::invocation(),
                                 " --help tells what it does.\n"};
    lms::refuse(what, argument, usage, 5);
    return usage_status;
}

}  // namespace

int command(int count, const char* const* arguments) {
    platform::prepare_output();
    if (count > 0 && same(arguments[0], "--")) {
        // The end of the options: what follows is an operand, and the
        // program takes none.
        ++arguments;
        --count;
        if (count > 0) {
            return refuse("unknown argument", arguments[0]);
        }
    }
    if (count <= 0) {
        platform::prepare_run();
        return run();
    }
    const char* const native = platform::native_help();
    const bool asks_help = same(arguments[0], "--help") || same(arguments[0], "-h") ||
                           (native != nullptr && same(arguments[0], native));
    const bool asks_version = same(arguments[0], "--version");
    if (!asks_help && !asks_version) {
        return refuse("unknown argument", arguments[0]);
    }
    if (count > 1) {
        return refuse("unexpected argument", arguments[1]);
    }
    if (asks_version) {
        return answer(&version, 1);
    }
    const char* const parts[] = {"usage: ", platform::invocation(), "\n",
                                 help,      platform::manual(),     "\n"};
    return answer(parts, 6);
}

}  // namespace lms
