/* A tiny-model image: one flat image loaded at offset 100h of its segment (a DOS .COM, or pcmon.img's
   interpreter), the entry at its first byte, code, data and stack in the one segment. */
OUTPUT_FORMAT(binary)
ENTRY(_start)
SECTIONS {
    . = 0x100;
    .text : { *(.text.entry) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    __image_end = .;
    .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.*) *(COMMON) __bss_end = .; }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}
