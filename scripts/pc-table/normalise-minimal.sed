# The table's own minimal normaliser, used only while suite/normalise.sed is absent: line ends as
# LF, a met wait's microseconds, INT 21h 2Ch's hundredths and INT 1Ah 00h's low word of the count
# are not compared.
s/\r$//
s/^[0-9]+ us$/- us/
s/^(AX=2C[0-9A-F]{2} BX=[0-9A-F]{4} CX=[0-9A-F]{4} DX=[0-9A-F]{2})[0-9A-F]{2}( CF=[01])$/\1--\2/
s/^(AX=00[0-9A-F]{2} BX=[0-9A-F]{4} CX=[0-9A-F]{4} DX=)[0-9A-F]{4}( CF=[01])$/\1----\2/
