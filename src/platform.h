// What the program needs from the system it runs on: trace files, the
// message line, and sine and cosine. Each platform has its own folder that
// implements these few calls; the rest of the program only sees this header.
//
// Contract: create() makes (or truncates to zero length) a file of the given
// name in the current directory; the bytes written to it are the bytes on
// disk, with no translation. A File of 0 is no file. A call that fails
// returns 0 or false and sets `error` to the system's code for the reason; a
// write that cannot write every byte fails. report() writes the one line
// "lms: NAME: reason" on standard error. sine() and cosine() are the
// platform's double-precision functions of an angle in radians.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lms::platform {

using File = std::uintptr_t;

File create(const char* name, int& error);
bool write(File file, const char* data, std::size_t size, int& error);
bool close(File file, int& error);
void report(const char* name, int error);

double sine(double radians);
double cosine(double radians);

}  // namespace lms::platform
