// Start-up of LMS.COM. DOS jumps to offset 0x100 with CS = DS = ES = SS and
// SP at the top of the memory block it gave the program, but leaves memory
// past the end of the file as it was, the upper half of ESP undefined and
// the FPU uninitialised.
#include "command.h"
#include "dos.h"
#include "simulation.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The stack a run needs, as the run states it. The linker script checks
// that the program, its data and this much stack fit in the 64 KiB segment.
constexpr unsigned run_stack = lms::run_stack_bytes;

extern "C" [[noreturn, gnu::used]] void lms_dos_main() {
    asm volatile(".globl lms_run_stack\n\t.set lms_run_stack, %c0" : : "i"(run_stack));
    lms::dos::fail_critical_errors();
    // The command tail, as DOS leaves it in the program segment prefix: its
    // length at offset 0x80, its characters from 0x81. Blanks around it do
    // not count; what is left is the one argument, if any.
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
// check that DOS gave the program a whole 64 KiB segment (offset 2 of the
// program segment prefix holds the segment past the end of its block), then
// clear the upper half of ESP, clear .bss, initialise the FPU, run. In a
// smaller block, .bss and the stack would overwrite memory that is not the
// program's: it says so and ends, before it writes anything.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    movw 2, %ax
    movw %cs, %dx
    subw %dx, %ax
    cmpw $0x1000, %ax
    jb lms_no_memory
    movzwl %sp, %esp
    cld
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorl %eax, %eax
    rep stosb
    fninit
    calll lms_dos_main
lms_no_memory:
    movw $0x4000, %ax
    movw $2, %bx
    movw $lms_no_memory_line_end - lms_no_memory_line, %cx
    movw $lms_no_memory_line, %dx
    int $0x21
    movw $0x4C01, %ax
    int $0x21
lms_no_memory_line:
    .ascii "lms: not enough memory\r\n"
lms_no_memory_line_end:
)");
