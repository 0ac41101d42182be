# The one routine of the real-PC runners that C++ cannot write: an interrupt whose vector is a
# variable. Code from g++ -m16 uses 32-bit calls and returns.
    .code16
    .text
# void CallInterrupt(uint8_t Vector, TRegs* Regs): AX BX CX DX in; AX BX CX DX ES CF out.
    .globl CallInterrupt
CallInterrupt:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    movb 8(%ebp), %al
    movb %al, .Lvector          # the INT's operand: this segment is code and data alike
    jmp .Lflush                 # a jump empties a 386's prefetch queue
.Lflush:
    movl 12(%ebp), %esi
    movw 0(%esi), %ax
    movw 2(%esi), %bx
    movw 4(%esi), %cx
    movw 6(%esi), %dx
    pushl %esi
    pushl %ebp
    .byte 0xCD
.Lvector:
    .byte 0x00
    popl %ebp
    popl %esi
    movw %es, %di
    pushfw
    movw %ss:-14(%ebp), %ds     # ours again, whatever the interrupt left
    popfw
    movw %ax, 0(%esi)
    movw %bx, 2(%esi)
    movw %cx, 4(%esi)
    movw %dx, 6(%esi)
    movw %di, 8(%esi)
    setc 10(%esi)
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl
