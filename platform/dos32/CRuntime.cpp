// The C names of the functions in CString.h, for the compiler's own calls and the C++ headers'.
#include "CString.h"

using namespace dos32::cstr;

extern "C" {
// The compiler may emit calls to memcpy, memmove, memset and memcmp on its own, even for code that
// names none of them, so these need C linkage and the standard signatures.
void* memcpy(void* to, const void* from, size_t n) { return Copy(to, from, n); }
void* memmove(void* to, const void* from, size_t n) { return Move(to, from, n); }
void* memset(void* to, int value, size_t n) { return Fill(to, value, n); }
int memcmp(const void* a, const void* b, size_t n) { return Compare(a, b, n); }
// C takes a const pointer here and returns a plain one, so the cast only undoes the const that the
// parameter added.
void* memchr(const void* s, int c, size_t n) { return const_cast<void*>(FindByte(s, c, n)); }
size_t strlen(const char* s) { return Length(s); }
// The limit goes to the same Length that strlen calls without one.
size_t strnlen(const char* s, size_t most) { return Length(s, most); }
int strcmp(const char* a, const char* b) { return CompareStrings(a, b); }
int strncmp(const char* a, const char* b, size_t n) { return CompareStrings(a, b, n); }
char* strchr(const char* s, int c) { return const_cast<char*>(FindChar(s, c)); }
// The bool from each class test becomes 1 or 0, which meets C's zero or nonzero rule.
int isalpha(int c) { return IsAlpha(c); }
int isdigit(int c) { return IsDigit(c); }
int isalnum(int c) { return IsAlnum(c); }
int isxdigit(int c) { return IsXdigit(c); }
int isspace(int c) { return IsSpace(c); }
int isupper(int c) { return IsUpper(c); }
int islower(int c) { return IsLower(c); }
int isprint(int c) { return IsPrint(c); }
int ispunct(int c) { return IsPunct(c); }
int iscntrl(int c) { return IsControl(c); }
int toupper(int c) { return ToUpper(c); }
int tolower(int c) { return ToLower(c); }
}
