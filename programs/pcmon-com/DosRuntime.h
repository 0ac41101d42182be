#pragma once
// DOS's part of PCMON.COM's runtime: INT 21h, its file handles and the command tail.

#include <stddef.h>
#include <stdint.h>

#include "pcmon/real16/Runtime16.h"

namespace dosrt {

rt16::TRegs Dos(uint16_t AX, uint16_t BX = 0, uint16_t CX = 0, uint16_t DX = 0);

// DOS handles; false on an error or a short write.
bool Write(uint16_t Handle, const char* Data, size_t Length);
// Bytes read (0 at the end), or -1 on an error.
int Read(uint16_t Handle, char* Data, size_t Length);

inline constexpr uint16_t StdIn = 0, StdOut = 1, StdErr = 2;

// The program segment prefix's command tail.
const char* CommandTail(size_t& Length);

} // namespace dosrt
