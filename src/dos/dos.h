// The DOS platform layer's own calls, shared by its start-up and its
// services: DOS's int 21h functions and the end of the process.
//
// Contract: each call issues one int 21h function with the registers that
// DOS documents for it. A call that fails returns false and sets `code` to
// DOS's error code: on DOS 3 and later the precise one that 59h (get
// extended error) gives, else the one the call returned; disk_full when a
// write comes back short. While fail_critical_errors() is in force, a disk
// that is not ready or write-protected fails the call instead of asking
// Abort, Retry, Fail; DOS restores its own handler when the program ends.
// size() leaves the file's position at its start. commit() writes a file's buffers to its disk
// (DOS 3.3 and later); where DOS has no such call, it does nothing and succeeds.
#pragma once

#include <cstddef>

namespace lms::dos {

// Not a DOS error code: DOS reports a full disk as a short write.
constexpr int disk_full = 0x100;

bool create(const char* name, unsigned& handle, int& code);                  // 3Ch, no attributes
bool open(const char* name, unsigned& handle, int& code);                    // 3Dh, read and write
bool open_to_write(const char* name, unsigned& handle, int& code);           // 3Dh, write only
bool open_to_read(const char* name, unsigned& handle, int& code);            // 3Dh, read only
bool size(unsigned handle, unsigned long& size, int& code);                  // 42h to end, to 0
bool is_open(unsigned handle);                                               // 44h 00h
bool is_device(unsigned handle, bool& device, int& code);                    // 44h 00h
bool write(unsigned handle, const char* data, std::size_t size, int& code);  // 40h
// 3Fh
bool read(unsigned handle, char* data, unsigned short size, unsigned short& got, int& code);
bool cut(unsigned handle, unsigned long size, int& code);  // 42h to size, 40h of no bytes
bool commit(unsigned handle, int& code);                   // 68h
bool close(unsigned handle, int& code);                    // 3Eh
void fail_critical_errors();                               // 25h for int 24h
[[noreturn]] void exit(int status);                        // 4Ch

}  // namespace lms::dos
