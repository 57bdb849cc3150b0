/* LMS.COM: a flat binary in one 64 KiB segment, loaded by DOS at offset
   0x100 after the program segment prefix. The start-up code comes first,
   because DOS starts a .COM file at its first byte. .bss takes no room in
   the file; the start-up code clears it. The stack grows down from the top of
   the segment. The program is linked as an ELF file, which resolves every
   kind of symbol (ld's flat binary output leaves those that GCC gives an
   inline variable unresolved, at address 0), and objcopy then writes its
   sections as the flat file (platforms/dos/build.cmake). */
ENTRY(_start)
SECTIONS
{
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        __bss_end = .;
    }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.init_array*) *(.fini_array*) }
}
/* Leave the stack a run needs (lms_run_stack, set by the start-up code)
   below the top of the segment. A program without that symbol, such as a
   test helper, needs no more than 1 KiB. */
ASSERT(__bss_end + (DEFINED(lms_run_stack) ? lms_run_stack : 0x400) <= 0x10000,
       "the program and its data leave too little stack in 64 KiB")
