# The processor's exceptions in protected mode. Each entry pushes its vector (and a 0 where the
# processor pushes no error code); the common part keeps the frame and leaves the faulting stack
# for the fault stack before it goes into C++, which ends the program. An NMI is not a fault:
# it is passed on to real mode's INT 2 (at once, or after the gate call it interrupted).
#include "platform/dos32/Machine386.h"

    .code32
    .text
.macro fault vector, pushes_error
    .balign 4
fault_\vector:
    .if \pushes_error == 0
    pushl $0
    .endif
    pushl $\vector
    jmp fault_common
.endm

    .irp v, 0, 1, 3, 4, 5, 6, 7, 9, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31
    fault \v, 0
    .endr
    .irp v, 8, 10, 11, 12, 13, 14, 17
    fault \v, 1
    .endr

fault_common:
    mov $DOS32_SEL_DATA32, %ax
    mov %ax, %ds
    mov %ss:0(%esp), %eax
    mov %eax, dos32_fault_frame
    mov %ss:4(%esp), %eax
    mov %eax, dos32_fault_frame + 4
    mov %ss:8(%esp), %eax
    mov %eax, dos32_fault_frame + 8
    load_flat_segments
    mov $__fault_stack_top, %esp
    cld
    call Dos32OnException               # does not come back

nmi_entry:
    push %eax
    push %ds
    mov $DOS32_SEL_DATA32, %ax
    mov %ax, %ds
    mov %ss, %ax
    cmp $DOS32_SEL_DATA32, %ax
    jne 1f                              # on the gate's way down: passed on when it is back
    cmpb $0, dos32_gate_busy
    jne 1f
    pop %ds
    pop %eax
    pushal
    push %ds
    push %es
    push %fs
    push %gs
    mov $DOS32_SEL_DATA32, %ax          # SS too is this one, or the NMI would have waited
    mov %ax, %ds
    mov %ax, %es
    mov %ax, %fs
    mov %ax, %gs
    cld
    call Dos32ReflectNmi
    pop %gs
    pop %fs
    pop %es
    pop %ds
    popal
    iret
1:  movb $1, dos32_nmi_pending
    pop %ds
    pop %eax
    iret

    .section .rodata
    .balign 4
    .globl dos32_exception_entries
dos32_exception_entries:
    .long fault_0, fault_1, nmi_entry, fault_3, fault_4, fault_5, fault_6, fault_7
    .long fault_8, fault_9, fault_10, fault_11, fault_12, fault_13, fault_14, fault_15
    .long fault_16, fault_17, fault_18, fault_19, fault_20, fault_21, fault_22, fault_23
    .long fault_24, fault_25, fault_26, fault_27, fault_28, fault_29, fault_30, fault_31

    .section .note.GNU-stack, "", @progbits
