# pcmon.img's boot sector: the interpreter from the sectors after it into segment 1000h at 100h
# (one sector a call, so no read crosses a track or a DMA boundary), by the drive's own geometry
# where INT 13h 08h gives it (a USB stick may be a hard disk to the BIOS), else a floppy's. It
# enters the interpreter with DL the drive, BX sectors per track, CX heads, SI the directory.
    .code16
    .section .text.entry, "ax"
    .globl _start
_start:
    jmp start
    nop
# A 1.44 MB floppy's parameter block, which some BIOSes look for or write their geometry into.
    .ascii "PCMON1.0"
    .word 512                   # bytes a sector
    .byte 1                     # sectors a cluster
    .word 1                     # reserved sectors
    .byte 2                     # FATs
    .word 224                   # root entries
    .word 2880                  # sectors
    .byte 0xF0                  # media
    .word 9                     # sectors a FAT
spt: .word 18                   # sectors a track
heads: .word 2
    .long 0                     # hidden sectors
    .long 0                     # sectors, 32 bits
drive: .byte 0
    .byte 0
    .byte 0x29                  # the fields below are there
    .long 0x19991231            # serial number
    .ascii "PCMON.IMG  "        # label
    .ascii "        "           # no file system
start:
    cli
    xorw %ax, %ax
    movw %ax, %ds
    movw %ax, %ss
    movw $0x7C00, %sp
    sti
    cld
    ljmp $0, $norm              # CS:IP as 0:7Cxx whatever the BIOS jumped with
norm:
    movb %dl, drive
    pushw %es
    movb $0x08, %ah
    int $0x13
    popw %es
    jc geometry_done
    andw $0x3F, %cx
    jz geometry_done
    movw %cx, spt
    movzbw %dh, %dx
    incw %dx
    movw %dx, heads
geometry_done:
    movw $0x1000, %ax
    movw %ax, %es
    movw $0x100, %bx
    movw $1, %si
next:
    movw interpreter_sectors, %ax
    cmpw %ax, %si
    ja loaded
    movw $3, %di                # tries
again:
    movw %si, %ax               # LBA to cylinder, head, sector
    xorw %dx, %dx
    divw spt
    movb %dl, %cl
    incb %cl
    xorw %dx, %dx
    divw heads
    movb %al, %ch
    shlb $6, %ah
    orb %ah, %cl
    movb %dl, %dh
    movb drive, %dl
    movw $0x0201, %ax
    int $0x13
    jnc read
    xorb %ah, %ah               # reset the drive, then again
    movb drive, %dl
    int $0x13
    decw %di
    jnz again
    movw $failed, %si
    jmp say
read:
    addw $512, %bx
    incw %si
    jmp next
loaded:
    movb drive, %dl
    movw spt, %bx
    movw heads, %cx
    ljmp $0x1000, $0x100        # SI: the directory, the sector after the interpreter
say:
    lodsb
    testb %al, %al
    jz stop
    movb $0x0E, %ah
    xorw %bx, %bx
    int $0x10
    jmp say
stop:
    hlt
    jmp stop
failed: .asciz "pcmon.img: the disk cannot be read\r\n"

    .org 0x1FC
interpreter_sectors: .word 0    # written by pcmon-image
    .byte 0x55, 0xAA
