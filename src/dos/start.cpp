// Start-up of LMS.COM. DOS jumps to offset 0x100 with CS = DS = ES = SS and
// SP near the top of the segment, but leaves memory past the end of the file
// as it was, the upper half of ESP undefined and the FPU uninitialised.
#include "command.h"
#include "dos.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The command tail, as DOS leaves it in the program segment prefix: its
// length at offset 0x80, its characters from 0x81. Blanks around it do not
// count; what is left is the one argument, if any.
extern "C" [[noreturn]] void lms_dos_main() {
    const unsigned char* psp = nullptr;
    asm("" : "=r"(psp) : "0"(0u));  // offset 0 of the segment, hidden from the optimiser
    char tail[128];
    int length = psp[0x80] & 0x7F;
    const char* from = reinterpret_cast<const char*>(psp + 0x81);
    while (length > 0 && blank(*from)) {
        ++from;
        --length;
    }
    while (length > 0 && (blank(from[length - 1]) || from[length - 1] == '\r')) {
        --length;
    }
    for (int i = 0; i < length; ++i) {
        tail[i] = from[i];
    }
    tail[length] = '\0';
    const char* const arguments[] = {tail};
    lms::dos::exit(lms::command(length > 0 ? 1 : 0, arguments));
}

// The first bytes of the file (the linker script puts .text.start first):
// clear the upper half of ESP, clear .bss, initialise the FPU, run.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    movzwl %sp, %esp
    cld
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorl %eax, %eax
    rep stosb
    fninit
    calll lms_dos_main
)");
