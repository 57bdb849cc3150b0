// The program's messages on standard error, the same on every platform.
//
// Contract: report(NAME, error) prints the one line "lms: NAME: reason",
// with the platform's reason for the error code. refuse(WHAT, ARGUMENT)
// prints "lms: WHAT 'ARGUMENT'" and then `then` (the usage lines), with each
// control character of ARGUMENT (and DEL) shown as a backslash and three
// octal digits, as in '\033[31m', and a backslash doubled, so that no
// argument can drive the terminal. Each message is put together first and
// printed at once, so that it is not split; only an argument too long for
// the line's buffer is printed in parts.
#pragma once

namespace lms {

void report(const char* name, int error);
void refuse(const char* what, const char* argument, const char* then);

}  // namespace lms
