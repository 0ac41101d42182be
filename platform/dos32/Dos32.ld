/* A 32-bit DOS program: the MZ header (not loaded), then the load module, addressed from 0 by
   every one of our descriptors. The real-mode part comes first and stays in the first 64 KB (the
   start-up's segment reaches it); the stacks and the heap follow the image. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start16)

__rstack_size = 4096;    /* the start-up's and the gate's real-mode stack: DOS and the BIOS run on it */
__fault_stack_size = 4096;
__pm_stack_size = 32768;

SECTIONS {
    .mz 0x80000000 : AT(0) { KEEP(*(.mz)) }
    .text16 0 : AT(0x20) { KEEP(*(.text16.entry)) KEEP(*(.text16)) KEEP(*(.data16)) }
    ASSERT(. <= 0x10000, "the real-mode part must fit in 64 KB")
    .text ALIGN(16) : { *(.text .text.*) }
    .rodata ALIGN(16) : { *(.rodata .rodata.*) }
    .init_array ALIGN(4) : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    }
    .fini_array ALIGN(4) : {
        __fini_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.fini_array.*) SORT_BY_INIT_PRIORITY(.dtors.*)))
        KEEP(*(.fini_array .dtors))
        __fini_array_end = .;
    }
    .data ALIGN(16) : { *(.data .data.*) . = ALIGN(16); } /* the file holds the load module whole */
    __load_end = .;
    .bss ALIGN(16) (NOLOAD) : { __bss_start = .; *(.bss .bss.*) *(COMMON) . = ALIGN(16); __bss_end = .; }
    /* Not cleared at the start: the start-up runs on the first, the program on the last. */
    .stacks ALIGN(16) (NOLOAD) : {
        __rstack_base = .;
        . += __rstack_size;
        __fault_stack_base = .;
        . += __fault_stack_size;
        __fault_stack_top = .;
        __pm_stack_base = .;
        . += __pm_stack_size;
        __pm_stack_top = .;
    }
    __image_end = .;
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu.hash) *(.dynsym) *(.dynstr) }
}

__rstack_paragraph = __rstack_base / 16;
ASSERT(__rstack_base + __rstack_size <= 0x100000, "the real-mode stack must lie in conventional memory")
/* The MZ header's sizes: the file in 512-byte pages, the last one's bytes, and the paragraphs
   beyond the load module the program needs at least (its bss and stacks). */
__mz_file_bytes = __load_end + 0x20;
__mz_pages = (__mz_file_bytes + 511) / 512;
__mz_last_page_bytes = __mz_file_bytes % 512;
__mz_min_alloc = (__image_end - __load_end + 15) / 16;
