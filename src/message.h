// The program's messages on standard error, the same on every platform.
//
// Contract: report(NAME, code) prints the one line "lms: NAME: reason",
// with the platform's reason for the error code; report_same(NAME, OTHER)
// prints "lms: NAME: the same file as OTHER", and report_changed(NAME)
// "lms: NAME: changed during the run by another name or another process".
// refuse(WHAT, ARGUMENT, THEN, PARTS) prints "lms: WHAT 'ARGUMENT'" and then
// the PARTS texts of THEN (the usage lines), with each byte of ARGUMENT
// outside printable ASCII (0x20 to 0x7E) shown as a backslash and three
// octal digits, as in '\033[31m' or 'caf\303\251', and a backslash doubled,
// so that no argument can drive the terminal (8-bit control characters
// included) and the same argument shows the same on every system. Each
// message is put together first and printed at once, so that it is not
// split; only an argument too long for the line's buffer is printed in
// parts.
#pragma once

namespace lms {

void report(const char* name, int code);
void report_same(const char* name, const char* other);
void report_changed(const char* name);
void refuse(const char* what, const char* argument, const char* const* then, int parts);

}  // namespace lms
