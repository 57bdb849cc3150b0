// DOS's int 21h services. Real-mode .COM program: DS = ES = SS = CS, and
// every pointer is an offset in that one segment.
#include "dos.h"

namespace lms::dos {

namespace {
// One int 21h call: AX, BX, CX and DX in, AX and the carry flag out. Some
// functions also return a value in DX, so DX counts as changed.
bool int21(unsigned short& ax, unsigned short bx, unsigned short cx, const void* dx) {
    bool carry = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry), "+d"(dx) : "b"(bx), "c"(cx) : "memory");
    return !carry;
}
}  // namespace

bool create(const char* name, unsigned& handle, int& error) {
    unsigned short ax = 0x3C00;
    if (!int21(ax, 0, 0, name)) {
        error = ax;
        return false;
    }
    handle = ax;
    return true;
}

bool open(const char* name, unsigned& handle, int& error) {
    unsigned short ax = 0x3D02;  // read and write
    if (!int21(ax, 0, 0, name)) {
        error = ax;
        return false;
    }
    handle = ax;
    return true;
}

bool is_open(unsigned handle) {
    unsigned short ax = 0x4400;  // get device information
    return int21(ax, static_cast<unsigned short>(handle), 0, nullptr);
}

bool write(unsigned handle, const char* data, std::size_t size, int& error) {
    // DOS writes at most 0xFFFF bytes a call.
    while (size > 0) {
        const unsigned short chunk = size > 0x8000 ? 0x8000 : static_cast<unsigned short>(size);
        unsigned short ax = 0x4000;
        if (!int21(ax, static_cast<unsigned short>(handle), chunk, data)) {
            error = ax;
            return false;
        }
        if (ax != chunk) {
            error = disk_full;
            return false;
        }
        data += chunk;
        size -= chunk;
    }
    return true;
}

bool close(unsigned handle, int& error) {
    unsigned short ax = 0x3E00;
    if (!int21(ax, static_cast<unsigned short>(handle), 0, nullptr)) {
        error = ax;
        return false;
    }
    return true;
}

void exit(int status) {
    unsigned short ax = static_cast<unsigned short>(0x4C00 | (status & 0xFF));
    int21(ax, 0, 0, nullptr);
    for (;;) {
    }
}

}  // namespace lms::dos
