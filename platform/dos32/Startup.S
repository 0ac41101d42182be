# The start-up: the MZ header, the checks a 386 program makes in real mode, memory from DOS, the
# platform's real-mode handlers, and the switch to 32-bit protected mode with interrupts off.
#include "platform/dos32/ExitStatus.h"
#include "platform/dos32/Machine386.h"
#include "platform/dos32/PcPorts.h"
#undef i386 /* the preprocessor's, not the processor of .arch */

# The MZ header: no relocations (the image is addressed through our own descriptors), the
# start-up's stack as the initial SS:SP, as much memory as DOS has (MAXALLOC FFFFh).
    .section .mz, "a"
    .ascii "MZ"
    .word __mz_last_page_bytes, __mz_pages, 0, 2, __mz_min_alloc, 0xFFFF
    .word __rstack_paragraph, __rstack_size, 0, _start16, 0, 0x1C, 0
    .word 0, 0

    .section .text16.entry, "ax"
    .code16
    .arch i8086                         # no instruction an 8086 lacks before the processor check
    .globl _start16
_start16:
    cld
    mov %es, %cs:dos32_psp_segment
    mov %cs, %ax
    mov %ax, %ds
    mov %ax, %es

    pushf
    pop %ax
    mov %ax, %cx                        # the flags as DOS left them
    and $(DOS32_FLAGS_UPPER_NIBBLE ^ 0xFFFF), %ax
    push %ax
    popf
    pushf
    pop %ax
    and $DOS32_FLAGS_UPPER_NIBBLE, %ax
    cmp $DOS32_FLAGS_UPPER_NIBBLE, %ax  # an 8086 or 186 keeps them set
    je not_386
    mov %cx, %ax
    or $DOS32_FLAGS_UPPER_NIBBLE, %ax
    push %ax
    popf
    pushf
    pop %ax
    push %cx
    popf
    test $DOS32_FLAGS_UPPER_NIBBLE, %ax # a 286 in real mode keeps them clear
    jz not_386
#ifdef DOS32_FORCE_NOT_386
    jmp not_386
#endif

    .arch i386
    smsw %ax
#ifdef DOS32_FORCE_V86
    or $DOS32_MSW_PE, %ax
#endif
    test $DOS32_MSW_PE, %ax             # protected mode already on: we are a virtual-8086 task
    jnz in_v86

    # The block DOS loaded us into, grown to as much as it can have.
    mov dos32_psp_segment, %es
    mov $0xFFFF, %bx
    mov $DOS_RESIZE_BLOCK, %ah
    int $VECTOR_DOS                     # fails, and says in BX how much it could have
    mov $DOS_RESIZE_BLOCK, %ah
    int $VECTOR_DOS
    jc no_memory
    add dos32_psp_segment, %bx
    mov %bx, dos32_memory_top_segment
    push %ds
    pop %es

    # Ctrl+Break, Ctrl+C and critical errors are ours until the program ends.
    mov $dos32_saved_vectors, %di
    mov $platform_vectors, %si
1:  mov (%si), %al
    or %al, %al
    jz 2f
    mov $DOS_GET_VECTOR, %ah
    int $VECTOR_DOS
    mov %bx, (%di)
    mov %es, 2(%di)
    push %ds
    pop %es
    mov (%si), %al
    mov 1(%si), %dx
    mov $DOS_SET_VECTOR, %ah
    int $VECTOR_DOS
    add $3, %si
    add $4, %di
    jmp 1b
2:  movb $1, dos32_vectors_taken

    # Our descriptors are based at the load address; the 16-bit data descriptor at the
    # start-up's stack, so that SS:SP means the same before and after the switch.
    xor %eax, %eax
    mov %cs, %ax
    mov %ax, gate_real_segment
    shl $4, %eax
    mov %eax, dos32_load_linear
    mov $dos32_gdt + 8, %bx
    mov $DOS32_GDT_ENTRIES - 1, %cx
    mov %eax, %edx
3:  cmp $dos32_gdt + 8 * (DOS32_SEL_DATA16 / 8), %bx
    jne 4f
    add $__rstack_base, %edx
4:  mov %dx, 2(%bx)
    ror $16, %edx
    mov %dl, 4(%bx)
    mov %dh, 7(%bx)
    ror $16, %edx
    add $8, %bx
    loop 3b
    lea dos32_gdt(%eax), %edx
    mov %edx, gdt_register + 2
    add $dos32_idt, %eax
    mov %eax, dos32_idt_register + 2
    mov %cs, %ax
    add $__rstack_paragraph, %ax
    mov %ax, dos32_rstack_segment

    cli
    lgdtl gdt_register
    mov %cr0, %eax
    or $DOS32_CR0_PE, %eax
    mov %eax, %cr0
    ljmpl $DOS32_SEL_CODE32, $entry32

    .arch i8086
not_386:
    mov $message_not_386, %dx
    mov $message_not_386_end - message_not_386, %cx
    mov $DOS32_STATUS_NOT_386, %bl
    jmp refuse
    .arch i386
in_v86:
    mov $message_v86, %dx
    mov $message_v86_end - message_v86, %cx
    mov $DOS32_STATUS_V86, %bl
    jmp refuse
no_memory:
    mov $message_no_memory, %dx
    mov $message_no_memory_end - message_no_memory, %cx
    mov $DOS32_STATUS_NO_MEMORY, %bl
    .arch i8086
# DS:DX, CX: the line to standard error; BL: the status.
refuse:
    push %bx
    mov $DOS_STDERR, %bx
    mov $DOS_WRITE_HANDLE, %ah
    int $VECTOR_DOS
    pop %ax
    mov $DOS_EXIT, %ah
    int $VECTOR_DOS
    .arch i386

# Ctrl+Break at the BIOS and Ctrl+C at DOS: counted, nothing ends (DOS goes on with the call it
# was in). The BIOS's break flag is cleared, or DOS would see the break later (FreeDOS does, even
# after the program). A critical error fails its call where DOS allows that, else is ignored
# where allowed.
    .section .text16, "ax"
int1b_break:
    incw %cs:dos32_break_count
    push %ds
    push %ax
    mov $BDA_SEGMENT, %ax
    mov %ax, %ds
    andb $~BDA_BREAK_FLAG_BIT, BDA_BREAK_FLAG_OFFSET
    pop %ax
    pop %ds
    iret
int23_ctrl_c:
    incw %cs:dos32_ctrl_c_count
    iret
int24_critical:
    incw %cs:dos32_critical_count
    mov $CRITICAL_FAIL, %al
    test $CRITICAL_FAIL_ALLOWED, %ah
    jnz 1f
    test $CRITICAL_IGNORE_ALLOWED, %ah
    jz 1f
    mov $CRITICAL_IGNORE, %al
1:  iret

    .code32
    .text
entry32:
    load_flat_segments
    mov $__pm_stack_top, %esp
    mov $__bss_start, %edi
    mov $__bss_end, %ecx
    sub %edi, %ecx
    shr $2, %ecx                        # the linker script aligns both ends to 16
    xor %eax, %eax
    rep stosl
    xor %ecx, %ecx
1:  mov dos32_exception_entries(, %ecx, 4), %eax
    lea dos32_idt(, %ecx, 8), %edi
    mov %ax, (%edi)
    movw $DOS32_SEL_CODE32, 2(%edi)
    movw $DOS32_GATE_INTERRUPT32, 4(%edi)
    shr $16, %eax
    mov %ax, 6(%edi)
    inc %ecx
    cmp $DOS32_EXCEPTION_VECTORS, %ecx
    jb 1b
    lidt dos32_idt_register
    call Dos32Start
    call main
    push %eax
    call Dos32Exit

    .section .data16, "aw"
    .balign 8
    .globl dos32_gdt
dos32_gdt:
    .quad 0
    .word 0xFFFF, 0, 0x9A00, 0x00CF     # 32-bit code, 4 GB
    .word 0xFFFF, 0, 0x9200, 0x00CF     # 32-bit data, 4 GB
    .word 0xFFFF, 0, 0x9A00, 0x0000     # 16-bit code, 64 KB
    .word 0xFFFF, 0, 0x9200, 0x0000     # 16-bit data, 64 KB
gdt_register:
    .word 8 * DOS32_GDT_ENTRIES - 1
    .long 0
    .globl dos32_idt_register, dos32_real_idt_register
dos32_idt_register:
    .word 8 * DOS32_EXCEPTION_VECTORS - 1
    .long 0
dos32_real_idt_register:
    .word 0x3FF
    .long 0
    .balign 8
    .globl dos32_idt
dos32_idt:
    .fill DOS32_EXCEPTION_VECTORS, 8, 0

    .globl dos32_psp_segment, dos32_load_linear, dos32_memory_top_segment, dos32_rstack_segment
    .globl dos32_saved_vectors, dos32_vectors_taken
    .globl dos32_break_count, dos32_ctrl_c_count, dos32_critical_count
    .balign 4
dos32_load_linear: .long 0
dos32_saved_vectors: .fill 3, 4, 0     # in the order of platform_vectors
dos32_psp_segment: .word 0
dos32_memory_top_segment: .word 0
dos32_rstack_segment: .word 0
dos32_break_count: .word 0
dos32_ctrl_c_count: .word 0
dos32_critical_count: .word 0
dos32_vectors_taken: .byte 0
# Each: the vector, then its handler.
platform_vectors:
    .byte VECTOR_BIOS_BREAK
    .word int1b_break
    .byte VECTOR_DOS_BREAK
    .word int23_ctrl_c
    .byte VECTOR_CRITICAL_ERROR
    .word int24_critical
    .byte 0

message_not_386:
    .ascii "This program needs a 386 or later processor.\r\n"
message_not_386_end:
message_v86:
    .ascii "Virtual-8086 mode (EMM386 or a Windows DOS box): start plain DOS to run this.\r\n"
message_v86_end:
message_no_memory:
    .ascii "Not enough conventional memory for this program.\r\n"
message_no_memory_end:

    .section .note.GNU-stack, "", @progbits
