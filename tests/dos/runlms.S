/* RUNLMS.COM: starts D:\LMS.COM the way a test needs it, which COMMAND.COM
   cannot do, and exits with its errorlevel. The letters of the command tail
   choose, in this order:
     E  make handle 2 a file, D:\ERR.TXT, so that the message line can be read
     0  close handle 0 first
     2  close handle 2 first
     M  take all free memory but 32 KiB, so that LMS.COM gets a small block
     H  hang instead, as a program stuck in a loop would
   LMS.COM runs with an empty command tail. RUNLMS.COM's own failures end it
   with errorlevels above 250. Built with the toolchain and linker script of
   LMS.COM. */
    .code16
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    /* Keep 64 KiB for this program, so that DOS has memory for the child. */
    movw $0x4A00, %ax
    movw $0x1000, %bx
    int $0x21
    movb $254, %al
    jc fail

    movw $0x81, %si
    movb 0x80, %cl
    xorb %ch, %ch
next:
    jcxz run
    lodsb
    decw %cx
    cmpb $'E', %al
    je capture
    cmpb $'0', %al
    je close0
    cmpb $'2', %al
    je close2
    cmpb $'M', %al
    je crowd
    cmpb $'H', %al
    je hang
    jmp next

hang:
    jmp hang

capture:
    pushw %cx
    movw $0x3C00, %ax
    xorw %cx, %cx
    movw $error_file, %dx
    int $0x21
    popw %cx
    movb $252, %dl
    jc fail_dl
    movw %ax, %bx
    pushw %bx
    pushw %cx
    movw $0x4600, %ax
    movw $2, %cx
    int $0x21
    popw %cx
    popw %bx
    movb $253, %dl
    jc fail_dl
    movw $0x3E00, %ax
    int $0x21
    jmp next

close0:
    xorw %bx, %bx
    jmp close
close2:
    movw $2, %bx
close:
    movw $0x3E00, %ax
    int $0x21
    jmp next

crowd:
    /* Ask for too much: DOS answers with the largest block it has. */
    movw $0x4800, %ax
    movw $0xFFFF, %bx
    int $0x21
    subw $0x800, %bx
    movb $255, %dl
    jbe fail_dl
    movw $0x4800, %ax
    int $0x21
    movb $255, %dl
    jc fail_dl
    jmp next

run:
    movw %cs, %ax
    movw %ax, tail_segment
    movw %ax, fcb1_segment
    movw %ax, fcb2_segment
    movw $0x4B00, %ax
    movw $program, %dx
    movw $parameters, %bx
    /* DOS 2 and 3 lose SS:SP, DS and ES over EXEC. */
    movw %sp, %cs:saved_sp
    int $0x21
    cli
    movw %cs, %bx
    movw %bx, %ss
    movw %cs:saved_sp, %sp
    sti
    movw %bx, %ds
    movw %bx, %es
    movb $251, %dl
    jc fail_dl

    movw $0x4D00, %ax    /* the child's return code, in AL */
    int $0x21
    movb $0x4C, %ah
    int $0x21

fail_dl:
    movb %dl, %al
fail:
    movb $0x4C, %ah
    int $0x21

saved_sp:     .word 0
program:      .asciz "D:\\LMS.COM"
error_file:   .asciz "D:\\ERR.TXT"
empty_tail:   .byte 0, 0x0D
parameters:
              .word 0            /* the environment: a copy of ours */
              .word empty_tail
tail_segment: .word 0
              .word 0x5C         /* our own FCBs, as COMMAND.COM passes them */
fcb1_segment: .word 0
              .word 0x6C
fcb2_segment: .word 0
