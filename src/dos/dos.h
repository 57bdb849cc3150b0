// The DOS platform layer's own calls, shared by its start-up and its
// services: DOS's int 21h functions and the end of the process.
//
// Contract: each call issues one int 21h function with the registers that
// DOS documents for it. A call that fails returns false and sets `error` to
// DOS's error code (or disk_full when a write comes back short).
#pragma once

#include <cstddef>

namespace lms::dos {

// Not a DOS error code: DOS reports a full disk as a short write.
constexpr int disk_full = 0x100;

bool create(const char* name, unsigned& handle, int& error);                  // 3Ch, no attributes
bool open(const char* name, unsigned& handle, int& error);                    // 3Dh, read and write
bool is_open(unsigned handle);                                                // 44h 00h
bool write(unsigned handle, const char* data, std::size_t size, int& error);  // 40h
bool close(unsigned handle, int& error);                                      // 3Eh
[[noreturn]] void exit(int status);                                           // 4Ch

}  // namespace lms::dos
