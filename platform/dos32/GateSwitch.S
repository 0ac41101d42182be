# The gate: from protected mode down to real mode for one interrupt (or one halt), and back up.
# Interrupts are on only down there; before coming back up it waits until neither interrupt
# controller holds a request of an unmasked line, so that a tick raised while protected mode had
# interrupts off is taken now, not merged with the next one.
#include "platform/dos32/Machine386.h"
#include "platform/dos32/PcPorts.h"
#include "platform/dos32/RealRegs.h"

#define GATE_IDLE_FLAG 0x01  /* in the request's high byte: halt instead of calling the vector */
#define GATE_SERVE_FLAG 0x02 /* or neither: only take the pending interrupts */

    .code32
    .text
# void dos32_gate(uint32_t request): the vector in the low byte, GATE_IDLE_FLAG or GATE_SERVE_FLAG
# in the next.
# The registers both ways: dos32_gate_regs.
    .globl dos32_gate
dos32_gate:
    push %ebp
    push %ebx
    push %esi
    push %edi
    mov 20(%esp), %eax
    mov %ax, gate_request
    mov %esp, gate_saved_esp
    ljmp $DOS32_SEL_CODE16, $gate_down16
gate_up32:
    load_flat_segments
    mov gate_saved_esp, %esp
    pushl $DOS32_EFLAGS_CLEAN           # a real-mode handler may have left DF, NT or IOPL set
    popfl
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret

    .section .text16, "ax"
    .code16
gate_down16:
    # 64 KB limits in every segment register before real mode, which keeps them. The data
    # descriptor is based at the real-mode stack, so SS:SP is already right down there.
    mov $DOS32_SEL_DATA16, %ax
    mov %ax, %ss
    mov $__rstack_size, %esp
    mov %ax, %ds
    mov %ax, %es
    mov %ax, %fs
    mov %ax, %gs
    mov %cr0, %eax
    and $~DOS32_CR0_PE, %eax
    mov %eax, %cr0
    .byte 0xEA                          # jmp far to our own segment, which the start-up writes
    .word gate_real
    .globl gate_real_segment
gate_real_segment:
    .word 0
gate_real:
    mov %cs:dos32_rstack_segment, %ss
    lidtl %cs:dos32_real_idt_register
    testb $GATE_SERVE_FLAG, %cs:gate_request + 1
    jnz gate_settle
    xor %ax, %ax
    mov %ax, %es
    movzbw %cs:gate_request, %bx
    shl $2, %bx
    mov %es:(%bx), %eax
    mov %eax, %cs:gate_target
    testb $GATE_IDLE_FLAG, %cs:gate_request + 1
    jnz gate_idle

    mov %cs:dos32_gate_regs + REAL_REGS_ES, %es
    mov %cs:dos32_gate_regs + REAL_REGS_FS, %fs
    mov %cs:dos32_gate_regs + REAL_REGS_GS, %gs
    mov %cs:dos32_gate_regs + REAL_REGS_EAX, %eax
    mov %cs:dos32_gate_regs + REAL_REGS_EBX, %ebx
    mov %cs:dos32_gate_regs + REAL_REGS_ECX, %ecx
    mov %cs:dos32_gate_regs + REAL_REGS_EDX, %edx
    mov %cs:dos32_gate_regs + REAL_REGS_ESI, %esi
    mov %cs:dos32_gate_regs + REAL_REGS_EDI, %edi
    mov %cs:dos32_gate_regs + REAL_REGS_EBP, %ebp
    mov %cs:dos32_gate_regs + REAL_REGS_DS, %ds
    sti
    pushfw                              # as INT n enters a handler: flags pushed, then IF clear
    cli
    lcallw *%cs:gate_target
    pushfw
    popw %cs:dos32_gate_regs + REAL_REGS_FLAGS
    mov %eax, %cs:dos32_gate_regs + REAL_REGS_EAX
    mov %ebx, %cs:dos32_gate_regs + REAL_REGS_EBX
    mov %ecx, %cs:dos32_gate_regs + REAL_REGS_ECX
    mov %edx, %cs:dos32_gate_regs + REAL_REGS_EDX
    mov %esi, %cs:dos32_gate_regs + REAL_REGS_ESI
    mov %edi, %cs:dos32_gate_regs + REAL_REGS_EDI
    mov %ebp, %cs:dos32_gate_regs + REAL_REGS_EBP
    mov %ds, %cs:dos32_gate_regs + REAL_REGS_DS
    mov %es, %cs:dos32_gate_regs + REAL_REGS_ES
    mov %fs, %cs:dos32_gate_regs + REAL_REGS_FS
    mov %gs, %cs:dos32_gate_regs + REAL_REGS_GS
    jmp gate_settle
gate_idle:
    sti
    hlt
gate_settle:
    sti
    mov $PIC_SETTLE_READS, %cx
1:  mov $PIC_OCW3_READ_IRR, %al
    out %al, $PIC_MASTER_COMMAND
    in $PIC_MASTER_COMMAND, %al
    mov %al, %ah
    in $PIC_MASTER_DATA, %al
    not %al
    and %al, %ah                        # the master's requests on unmasked lines
    test $PIC_CASCADE_LINE, %al
    jz 2f                               # the slave's cannot get through
    mov $PIC_OCW3_READ_IRR, %al
    out %al, $PIC_SLAVE_COMMAND
    in $PIC_SLAVE_COMMAND, %al
    mov %al, %dl
    in $PIC_SLAVE_DATA, %al
    not %al
    and %dl, %al
    or %al, %ah
2:  test %ah, %ah
    loopnz 1b
    cli
    lidtl %cs:dos32_idt_register
    mov %cr0, %eax
    or $DOS32_CR0_PE, %eax
    mov %eax, %cr0
    ljmpl $DOS32_SEL_CODE32, $gate_up32

    .section .data16, "aw"
    .balign 4
    .globl dos32_gate_regs
dos32_gate_regs:
    .fill REAL_REGS_SIZE, 1, 0
gate_target:
    .long 0
gate_saved_esp:
    .long 0
gate_request:
    .word 0

    .section .note.GNU-stack, "", @progbits
