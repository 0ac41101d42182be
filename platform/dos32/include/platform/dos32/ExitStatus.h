#pragma once
// The statuses the platform ends a program with when the program itself cannot go on. The
// program's own statuses are its business; these stay out of their way at the top of the range.
#define DOS32_STATUS_NOT_386 250
#define DOS32_STATUS_V86 251
#define DOS32_STATUS_NO_MEMORY 252
#define DOS32_STATUS_CPU_EXCEPTION 253
#define DOS32_STATUS_RUNTIME_ERROR 254
