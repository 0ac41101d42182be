#pragma once
// The 386's own numbers the start-up, the gate and the exception entry share: selectors of our
// descriptor table, CR0 and EFLAGS bits, the exception vectors. Plain #defines, as the assembly
// sources include this too.

// The descriptor table: code and data of the 32-bit program, flat over 4 GB and based at the
// load address; 16-bit code and data with 64 KB limits, for the way down to real mode.
#define DOS32_SEL_CODE32 0x08
#define DOS32_SEL_DATA32 0x10
#define DOS32_SEL_CODE16 0x18
#define DOS32_SEL_DATA16 0x20
#define DOS32_GDT_ENTRIES 5

#define DOS32_CR0_PE 0x01
#define DOS32_MSW_PE 0x0001 /* the same bit as SMSW gives it */

// A clean EFLAGS for protected mode: only the always-set bit 1 (IF, DF, NT and IOPL clear).
#define DOS32_EFLAGS_CLEAN 0x00000002
#define DOS32_FLAG_CARRY 0x0001
#define DOS32_FLAG_ZERO 0x0040
#define DOS32_FLAGS_UPPER_NIBBLE 0xF000 /* bits 12-15: stuck at 1 on an 8086, at 0 on a 286 in real mode */

// The IDT covers the processor's exceptions only: interrupts stay off in protected mode, so no
// hardware interrupt ever arrives there (the PIC's IRQ 0-7 sit on vectors 8-15).
#define DOS32_EXCEPTION_VECTORS 32
#define DOS32_NMI_VECTOR 2
#define DOS32_GATE_INTERRUPT32 0x8E00 /* present, ring 0, 32-bit interrupt gate */

#ifdef __ASSEMBLER__
// Every data segment register on the flat 32-bit data descriptor (AX is lost). What comes next
// must set ESP: a load of SS holds interrupts off for one instruction only.
.macro load_flat_segments
    mov $DOS32_SEL_DATA32, %ax
    mov %ax, %ds
    mov %ax, %es
    mov %ax, %fs
    mov %ax, %gs
    mov %ax, %ss
.endm
#endif
