#pragma once
// What the platform touches of the PC outside the processor: the interrupt controllers, the
// BIOS data area, text memory and the DOS and BIOS calls the start-up makes. #defines, as the
// assembly sources include this too.

// The two 8259A interrupt controllers. OCW3 0Ah selects the request register for the next read of
// the command port; the data port reads the mask register. The slave sits on the master's line 2.
#define PIC_MASTER_COMMAND 0x20
#define PIC_MASTER_DATA 0x21
#define PIC_SLAVE_COMMAND 0xA0
#define PIC_SLAVE_DATA 0xA1
#define PIC_OCW3_READ_IRR 0x0A
#define PIC_CASCADE_LINE 0x04
// How often the gate reads the controllers, at most, waiting for a pending request to be taken:
// once was enough on every machine tried; the bound is for a line whose request stays up.
#define PIC_SETTLE_READS 256

// The BIOS data area (segment 40h), as linear addresses; the BIOS's break flag as an offset in
// the segment: the BIOS sets its bit 7 on Ctrl+Break before INT 1Bh, and DOS (FreeDOS's console)
// takes a set bit as a break of its own.
#define BDA_SEGMENT 0x40
#define BDA_BREAK_FLAG_OFFSET 0x71
#define BDA_BREAK_FLAG_BIT 0x80
#define BDA_VIDEO_MODE 0x449
#define BDA_VIDEO_COLUMNS 0x44A
#define BDA_VIDEO_PAGE_OFFSET 0x44E /* of the shown page, in bytes from the start of text memory */
#define BDA_CURSOR_POSITIONS 0x450 /* a word a page: row in the high byte, column in the low */
#define BDA_CURSOR_SHAPE 0x460
#define BDA_VIDEO_PAGE 0x462
#define BDA_VIDEO_MODE_SELECT 0x465 /* the CGA mode register as the BIOS set it: bit 5 blink */
#define BDA_MODE_SELECT_BLINK 0x20
#define BDA_TIMER_TICKS 0x46C
#define BDA_MIDNIGHT_FLAG 0x470 /* INT 1Ah's AH=00h returns it in AL and clears it */
#define BDA_VIDEO_ROWS_LESS_ONE 0x484 /* EGA and later; 0 before */
#define BDA_KEYBOARD_FLAGS_3 0x496
#define BDA_KEYBOARD_ENHANCED 0x10 /* a 101/102-key keyboard: INT 16h has functions 10h and 11h */

#define TEXT_MEMORY_COLOUR 0xB8000
#define TEXT_MEMORY_MONO 0xB0000
#define VIDEO_MODE_MONO 7

// Real-mode vectors the platform takes while the program runs.
#define VECTOR_BIOS_BREAK 0x1B
#define VECTOR_DOS_BREAK 0x23
#define VECTOR_CRITICAL_ERROR 0x24
#define VECTOR_VIDEO 0x10
#define VECTOR_KEYBOARD 0x16
#define VECTOR_DOS 0x21
#define VECTOR_MOUSE 0x33
#define OPCODE_IRET 0xCF /* what DOS leaves at a vector nobody took */

// BIOS video functions (AH of INT 10h; the font load is AX).
#define VIDEO_SET_MODE 0x00
#define VIDEO_CURSOR_SHAPE 0x01
#define VIDEO_SET_CURSOR 0x02
#define VIDEO_GET_CURSOR 0x03
#define VIDEO_GET_MODE 0x0F
#define VIDEO_BLINK 0x1003 /* BL: 0 bright backgrounds, 1 blinking (EGA and later) */
#define VIDEO_CURSOR_HIDDEN 0x2000 /* a shape with bit 5 of its start line set shows nothing */
#define VIDEO_MODE_TEXT_80 3
#define VIDEO_COLUMNS_PER_MOUSE_CELL 640 /* a mouse driver's text-mode width in its own units */
#define VIDEO_MOUSE_CELL_HEIGHT 8
#define VIDEO_LOAD_8X8_FONT 0x1112 /* 43 rows on an EGA, 50 on a VGA */
#define VIDEO_MODE_NUMBER 0x7F     /* of AL from VIDEO_GET_MODE: bit 7 is "memory kept" */

// BIOS keyboard functions (AH of INT 16h): the extended ones for an enhanced keyboard.
#define KEYBOARD_READ 0x00
#define KEYBOARD_PEEK 0x01 /* ZF set: no key waiting */
#define KEYBOARD_STORE 0x05
#define KEYBOARD_READ_EXTENDED 0x10
#define KEYBOARD_PEEK_EXTENDED 0x11

// Mouse driver functions (AX of INT 33h).
#define MOUSE_RESET 0x0000 /* AX FFFFh: a driver is there */
#define MOUSE_SHOW 0x0001
#define MOUSE_HIDE 0x0002
#define MOUSE_STATE 0x0003 /* BX buttons (bit 0 left), CX and DX the position */
#define MOUSE_PRESENT 0xFFFF
#define MOUSE_LEFT_BUTTON 0x01

// DOS functions (AH) of INT 21h.
#define DOS_OPEN_HANDLE 0x3D /* AL 0: read only */
#define DOS_CLOSE_HANDLE 0x3E
#define DOS_READ_HANDLE 0x3F
#define DOS_WRITE_HANDLE 0x40
#define DOS_SEEK_HANDLE 0x42 /* AL: from the start, the position, the end */
#define DOS_SEEK_START 0
#define DOS_SEEK_CURRENT 1
#define DOS_SEEK_END 2
#define DOS_IOCTL_DEVICE_INFO 0x4400 /* DX bit 7: a device, not a file */
#define DOS_DEVICE_INFO_DEVICE 0x80
// DOS's error codes (AX with carry) the program gives itself.
#define DOS_ERROR_ACCESS_DENIED 5
#define DOS_ERROR_INVALID_ACCESS 0x0C
#define DOS_SET_VECTOR 0x25
#define DOS_GET_VECTOR 0x35
#define DOS_RESIZE_BLOCK 0x4A
#define DOS_EXIT 0x4C
#define DOS_STDERR 2

// The critical-error handler's answer (AL) and the actions DOS 3+ says it allows (bits of AH).
#define CRITICAL_IGNORE 0
#define CRITICAL_FAIL 3
#define CRITICAL_FAIL_ALLOWED 0x08
#define CRITICAL_IGNORE_ALLOWED 0x20

// The program segment prefix: the command tail's length byte and text.
#define PSP_TAIL_LENGTH 0x80
#define PSP_TAIL 0x81
