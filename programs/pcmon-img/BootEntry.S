# pcmon.img's interpreter entry, at 1000h:100h from the boot sector: its own segment in every
# segment register, the stack at the segment's top, the zeroed data cleared, then
# BootMain(drive, sectors a track, heads, directory sector) with g++ -m16's 32-bit call.
    .code16
    .section .text.entry, "ax"
    .globl _start
_start:
    cli
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movw %ax, %ss
    movl $0xFFFC, %esp
    sti
    cld
    movzwl %si, %esi
    pushl %esi
    movzwl %cx, %ecx
    pushl %ecx
    movzwl %bx, %ebx
    pushl %ebx
    movzbl %dl, %edx
    pushl %edx
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll BootMain
halt:
    hlt
    jmp halt
