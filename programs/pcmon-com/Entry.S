# PCMON.COM's entry, and the Ctrl+Break handler's way into C++ (g++ -m16 code: 32-bit calls).
    .code16
    .section .text.entry, "ax"
    .globl _start
_start:
    cld
    movzwl %sp, %esp            # the upper half of ESP is not DOS's to clear
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll PcmonMain
    movb $0x4C, %ah             # AL: the status
    int $0x21

    .text
# INT 23h, Ctrl+Break as DOS reports it: into C++ on our own segments; OnBreak ends the program.
    .globl BreakEntry
BreakEntry:
    cld
    pushw %cs
    popw %ds
    pushw %cs
    popw %es
    movzwl %sp, %esp
    calll OnBreak
    iret
