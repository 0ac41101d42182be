/* The boot sector: 512 bytes the BIOS loads at 0:7C00h. */
OUTPUT_FORMAT(binary)
ENTRY(_start)
SECTIONS {
    . = 0x7C00;
    .text : { *(.text.entry) }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.data) *(.bss) }
}
