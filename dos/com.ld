/* A DOS .COM: one flat image loaded at offset 100h of its segment, the entry at its first byte. */
OUTPUT_FORMAT(binary)
ENTRY(_start)
SECTIONS {
    . = 0x100;
    .text : { *(.text.entry) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.*) *(COMMON) __bss_end = .; }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}
