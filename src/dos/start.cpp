// Start-up of LMS.COM. DOS jumps to offset 0x100 with CS = DS = ES = SS and
// SP near the top of the segment, but leaves memory past the end of the file
// as it was, the upper half of ESP undefined and the FPU uninitialised.
#include "dos.h"
#include "simulation.h"

extern "C" [[noreturn]] void lms_dos_main() { lms::dos::exit(lms::run()); }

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
