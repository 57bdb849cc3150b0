// DOS's int 21h services. Real-mode .COM program: DS = ES = SS = CS, and
// every pointer is an offset in that one segment.
#include "dos.h"

// The critical-error handler (int 24h) for the run: answer Fail (AL = 3),
// so that the int 21h call that met the error returns it.
asm(R"(
    .text
lms_dos_critical_error:
    movb $3, %al
    iretw
)");
extern "C" void lms_dos_critical_error();

namespace lms::dos {

namespace {

// One int 21h call: AX, BX, CX and DX in, AX and the carry flag out. Some
// functions also return a value in DX, so DX counts as changed.
bool int21(unsigned short& ax, unsigned short bx, unsigned short cx, const void* dx) {
    bool carry = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry), "+d"(dx) : "b"(bx), "c"(cx) : "memory");
    return !carry;
}

// The reason for the failure of the last call: DOS 3 and later keep the
// precise code, which 59h returns (and which changes BX, CX, DX, SI, DI, DS
// and ES); DOS 2 has only the code the call returned.
// DOS's version (30h), as major * 100 + minor: 330 for DOS 3.30.
unsigned version() {
    unsigned short ax = 0x3000;
    asm volatile("int $0x21" : "+a"(ax) : : "bx", "cx", "memory");
    return (ax & 0xFFu) * 100 + (ax >> 8);
}

int reason(unsigned short returned) {
    if (version() < 300) {
        return returned;
    }
    unsigned short code = 0x5900;
    unsigned short level = 0;
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "push %%bp\n\t"
        "int $0x21\n\t"
        "pop %%bp\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+a"(code), "+b"(level)
        :
        : "cx", "dx", "si", "di", "memory");
    return code;
}

// A call that returns a handle in AX.
bool handle_call(unsigned short ax, const char* name, unsigned& handle, int& code) {
    if (!int21(ax, 0, 0, name)) {
        code = reason(ax);
        return false;
    }
    handle = ax;
    return true;
}

// A call on a handle alone (BX), which gives back only whether it worked.
bool on_handle(unsigned short ax, unsigned handle, int& code) {
    if (!int21(ax, static_cast<unsigned short>(handle), 0, nullptr)) {
        code = reason(ax);
        return false;
    }
    return true;
}

}  // namespace

bool create(const char* name, unsigned& handle, int& code) {
    return handle_call(0x3C00, name, handle, code);
}

bool open(const char* name, unsigned& handle, int& code) {
    return handle_call(0x3D02, name, handle, code);  // read and write
}

bool open_to_write(const char* name, unsigned& handle, int& code) {
    return handle_call(0x3D01, name, handle, code);
}

bool open_to_read(const char* name, unsigned& handle, int& code) {
    return handle_call(0x3D00, name, handle, code);
}

namespace {
// 42h: moves the file's position by `method` (00h from its start, 02h from
// its end) to CX:DX, and returns the new one in DX:AX.
bool seek(unsigned handle, unsigned short method, unsigned long to, unsigned long& at, int& code) {
    unsigned short ax = static_cast<unsigned short>(0x4200 | method);
    unsigned short dx = static_cast<unsigned short>(to & 0xFFFFu);
    bool carry = false;
    asm volatile("int $0x21"
                 : "+a"(ax), "=@ccc"(carry), "+d"(dx)
                 : "b"(static_cast<unsigned short>(handle)),
                   "c"(static_cast<unsigned short>(to >> 16))
                 : "memory");
    if (carry) {
        code = reason(ax);
        return false;
    }
    at = (static_cast<unsigned long>(dx) << 16) | ax;
    return true;
}
}  // namespace

bool size(unsigned handle, unsigned long& size, int& code) {
    // To the end, whose position is the file's size; then back to the
    // start, where the records go.
    unsigned long start = 0;
    return seek(handle, 2, 0, size, code) && seek(handle, 0, 0, start, code);
}

bool cut(unsigned handle, unsigned long size, int& code) {
    // A write of no bytes cuts the file at its position.
    unsigned long at = 0;
    return seek(handle, 0, size, at, code) && on_handle(0x4000, handle, code);
}

bool read(unsigned handle, char* data, unsigned short size, unsigned short& got, int& code) {
    unsigned short ax = 0x3F00;
    if (!int21(ax, static_cast<unsigned short>(handle), size, data)) {
        code = reason(ax);
        return false;
    }
    got = ax;
    return true;
}

bool is_open(unsigned handle) {
    unsigned short ax = 0x4400;  // get device information
    return int21(ax, static_cast<unsigned short>(handle), 0, nullptr);
}

bool write(unsigned handle, const char* data, std::size_t size, int& code) {
    // A write's count is 16 bits (CX): DOS takes at most 0xFFFF bytes a
    // call. Larger writes go in chunks of 0x8000, the largest power of two
    // below that; a trace file's write is one buffer (4 KiB), never split.
    while (size > 0) {
        const unsigned short chunk = size > 0x8000 ? 0x8000 : static_cast<unsigned short>(size);
        unsigned short ax = 0x4000;
        if (!int21(ax, static_cast<unsigned short>(handle), chunk, data)) {
            code = reason(ax);
            return false;
        }
        if (ax != chunk) {
            code = disk_full;
            return false;
        }
        data += chunk;
        size -= chunk;
    }
    return true;
}

bool is_device(unsigned handle, bool& device, int& code) {
    unsigned short ax = 0x4400;  // get device information: bit 7 of DX, a device
    unsigned short dx = 0;
    bool carry = false;
    asm volatile("int $0x21"
                 : "+a"(ax), "=@ccc"(carry), "=d"(dx)
                 : "b"(static_cast<unsigned short>(handle))
                 : "memory");
    if (carry) {
        code = reason(ax);
        return false;
    }
    device = (dx & 0x80) != 0;
    return true;
}

bool commit(unsigned handle, int& code) {
    if (version() < 330) {
        return true;  // before DOS 3.3: no commit call
    }
    return on_handle(0x6800, handle, code);
}

bool close(unsigned handle, int& code) { return on_handle(0x3E00, handle, code); }

void fail_critical_errors() {
    unsigned short ax = 0x2524;  // set the vector of int 24h to DS:DX
    int21(ax, 0, 0, reinterpret_cast<const void*>(&lms_dos_critical_error));
}

void exit(int status) {
    unsigned short ax = static_cast<unsigned short>(0x4C00 | (status & 0xFF));
    int21(ax, 0, 0, nullptr);
    for (;;) {
    }
}

}  // namespace lms::dos
