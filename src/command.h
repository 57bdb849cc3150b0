// The command line: the program takes no arguments, and any argument stops
// it before it touches a file, so that asking for help never replaces the
// traces of an earlier run.
//
// Contract: command(count, arguments) is the whole program, given the
// arguments after its name. With none, or with "--" alone (which ends the
// options, as on Unix), it prepares the platform for the run (the standard
// streams open, a pipe without a reader a failed write) and performs it,
// returning run()'s status. "--help" (or "-h", or "/?", the DOS form) prints what the
// program does and where its manual is on standard output and returns 0; "--version" prints
// "lms VERSION" and returns 0; when either cannot be printed, that is
// reported ("lms: standard output: reason") and the status is 1. Anything
// else prints "lms: unknown argument 'X'" (or "unexpected argument" for one
// after a known option), "usage: COMMAND" and a hint, "COMMAND --help tells
// what it does.", on standard error and returns 2, X shown as src/message.h
// shows an argument; COMMAND is how the program is run on this system
// (platform::invocation()), as the help's own usage line names it too.
#pragma once

namespace lms {

int command(int count, const char* const* arguments);

}  // namespace lms
