# What a case's output and its expectation are compared on: the readings that are stable by
# design. Applied to both, with sed -E.
# DOS writes CR LF: every line end becomes LF.
s/\r$//
# A wait until or wait irq that was met: how long it took is a measurement, only that it was met
# counts ("timeout" stays as it is).
s/^[0-9]+ us$/- us/
# INT 21h 2Ch: DL holds the hundredths.
s/^(AX=2C[0-9A-F]{2} BX=[0-9A-F]{4} CX=[0-9A-F]{4} DX=[0-9A-F]{2})[0-9A-F]{2}( CF=[01])$/\1--\2/
# INT 1Ah 00h: DX is the tick count's low word, which moves 18.2 times a second; CX, the high word
# (an hour is 65536 ticks), and AL, the midnight flag, stay.
s/^(AX=00[0-9A-F]{2} BX=[0-9A-F]{4} CX=[0-9A-F]{4} DX=)[0-9A-F]{4}( CF=[01])$/\1----\2/
