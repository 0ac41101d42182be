// FEEDER.COM: a resident schedule of keys and screen copies, for DOS machines that no monitor
// drives (Bochs's text display, DOSBox without a window). The host appends the schedule to the
// program: entries of four words (delay in ticks after the previous entry, action, two
// arguments), ended by an action FFFFh. Actions: a key word (scan code, character) put into the
// BIOS's keyboard buffer; FFF0h a copy of the 80x25 text screen with the tick count; FFF1h wait
// until the byte at B800h:arg1 equals arg2's low byte. The schedule runs from the timer's user
// hook (INT 1Ch), which the BIOS calls in real mode, whatever the program in front is doing.
// "FEEDER D" writes the copies to standard output (the ticks it has counted since it was
// installed as a double word, a count word, then per copy the BIOS's tick count and 4000 bytes),
// unhooks the resident copy and frees it.
        .code16
        .text
        .globl _start
_start:
        jmp     start
sig:    .ascii  "VTRFEED1"              // found by the dumping copy at the same offset
old1c:  .word   0, 0
counted: .word  0, 0                    // timer ticks since installed: right before "copies"
cur:    .word   0                       // the entry now waited on
left:   .word   0                       // ticks until it acts
copies: .word   0                       // the count word, then the copies
write:  .word   0                       // where the next copy goes
limit:  .word   0

hook:
        pushf
        lcall   *%cs:old1c
        push    %ax
        push    %bx
        push    %cx
        push    %si
        push    %di
        push    %ds
        push    %es
        push    %cs
        pop     %ds
        cld
        addw    $1, counted
        adcw    $0, counted+2
next:   mov     cur, %si
        mov     2(%si), %ax
        cmp     $0xFFFF, %ax
        je      out
        cmpw    $0, left
        je      act
        decw    left
        jmp     out
act:    cmp     $0xFFF1, %ax
        je      until
        cmp     $0xFFF0, %ax
        je      copy
        // a key into the BIOS's buffer (40:1Ah head, 40:1Ch tail, 40:80h..40:82h its bounds)
        mov     $0x40, %bx
        mov     %bx, %es
        mov     %es:0x1C, %bx
        lea     2(%bx), %cx
        cmp     %es:0x82, %cx
        jne     1f
        mov     %es:0x80, %cx
1:      cmp     %es:0x1A, %cx
        je      out                     // full: again at the next tick
        mov     %ax, %es:(%bx)
        mov     %cx, %es:0x1C
        jmp     done
until:  mov     $0xB800, %bx
        mov     %bx, %es
        mov     4(%si), %bx
        mov     %es:(%bx), %al
        cmp     6(%si), %al
        jne     out
        jmp     done
copy:   mov     write, %di
        lea     4004(%di), %ax
        cmp     limit, %ax
        ja      done                    // no room: the copy is left out
        push    %ds
        pop     %es
        mov     $0x40, %ax
        mov     %ax, %ds
        mov     0x6C, %ax
        stosw
        mov     0x6E, %ax
        stosw
        mov     $0xB800, %ax
        mov     %ax, %ds
        xor     %si, %si
        mov     $2000, %cx
        rep movsw
        push    %cs
        pop     %ds
        mov     %di, write
        mov     copies, %si
        incw    (%si)
done:   mov     cur, %si
        add     $8, %si
        mov     %si, cur
        mov     (%si), %ax
        mov     %ax, left
        jmp     next
out:    pop     %es
        pop     %ds
        pop     %di
        pop     %si
        pop     %cx
        pop     %bx
        pop     %ax
        iret

start:  cld
        mov     $0x81, %si
        mov     0x80, %cl
        xor     %ch, %ch
1:      jcxz    install
        lodsb
        dec     %cx
        cmp     $'D', %al
        je      dump
        jmp     1b

install:
        // the end of the schedule, and room for as many copies as it asks for
        mov     $schedule, %si
        xor     %cx, %cx
1:      mov     2(%si), %ax
        add     $8, %si
        cmp     $0xFFFF, %ax
        je      2f
        cmp     $0xFFF0, %ax
        jne     1b
        inc     %cx
        jmp     1b
2:      mov     %si, copies
        movw    $0, (%si)
        add     $2, %si
        mov     %si, write
        mov     $4004, %ax
        mul     %cx
        jc      toolong
        add     %si, %ax
        jc      toolong
        cmp     $0xF000, %ax
        ja      toolong
        mov     %ax, limit
        movw    $schedule, cur
        mov     schedule, %ax
        mov     %ax, left
        mov     $0x351C, %ax
        int     $0x21
        mov     %bx, old1c
        mov     %es, old1c+2
        mov     $0x251C, %ax
        mov     $hook, %dx
        int     $0x21
        mov     limit, %dx
        add     $15, %dx
        mov     $4, %cl
        shr     %cl, %dx
        mov     $0x3100, %ax
        int     $0x21

toolong:
        mov     $toolong_text, %dx
        jmp     fail

dump:   mov     $0x351C, %ax
        int     $0x21
        cmp     $hook, %bx
        jne     absent
        mov     $sig, %di
        mov     %di, %si
        mov     $8, %cx
        repe cmpsb
        jne     absent
        push    %es
        pop     %ds
        mov     $counted, %dx
        mov     $4, %cx
        mov     $1, %bx
        mov     $0x40, %ah
        int     $0x21
        mov     copies, %dx
        mov     write, %cx
        sub     %dx, %cx
        mov     $1, %bx
        mov     $0x40, %ah
        int     $0x21
        push    %ds
        lds     old1c, %dx
        mov     $0x251C, %ax
        int     $0x21
        pop     %es
        mov     $0x49, %ah
        int     $0x21
        mov     $0x4C00, %ax
        int     $0x21

absent: mov     $absent_text, %dx
fail:   push    %cs
        pop     %ds
        mov     $9, %ah
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

toolong_text:   .ascii "FEEDER: the schedule asks for more copies than fit$"
absent_text:    .ascii "FEEDER: no resident copy to dump$"
        .balign 2
schedule:
