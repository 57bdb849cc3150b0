// The command line: the program takes no arguments, and any argument stops
// it before it touches a file, so that asking for help never replaces the
// traces of an earlier run.
//
// Contract: command(count, arguments) is the whole program, given the
// arguments after its name. With none, it makes sure the standard streams
// are open and performs the run, returning run()'s status. "--help" (or "/?",
// the DOS form) prints what the program does on standard output and returns
// 0; "--version" prints "lms VERSION" and returns 0; anything else prints
// "usage: lms" and a hint on standard error and returns 2. When help or the
// version cannot be printed, that is reported and the status is 1.
#pragma once

namespace lms {

constexpr int usage_status = 2;

int command(int count, const char* const* arguments);

}  // namespace lms
