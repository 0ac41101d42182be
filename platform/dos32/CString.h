/*
 * Moves, fills, searches and compares raw bytes and zero-terminated strings, and sorts characters
 * into ASCII classes. Move hands the work to Copy whenever going forward cannot overwrite source
 * bytes still to be read, and otherwise runs backwards itself. Copy and Fill count on the
 * direction flag being clear, so Move has to clear it again before it returns. The character tests
 * are built on one another and are plain range checks, so EOF falls in no class and passes through
 * the case conversions unchanged.
 */
#pragma once
// The C library's memory, string and character functions the C++ headers and the project's code
// call, on the 386's string instructions where there is one. CRuntime.cpp gives them their C
// names on DOS; the host's tests call them here.

#include <stddef.h>

namespace dos32::cstr {

inline void* Copy(void* to, const void* from, size_t n) {
    void* result = to;
    size_t words = n / 4, rest = n % 4;
    // The first rep leaves the count register at zero, so it is reloaded with the odd bytes: n =
    // 11 moves 2 dwords, then 3 bytes.
    asm volatile("rep movsl\n\tmov %3, %2\n\trep movsb" : "+D"(to), "+S"(from), "+c"(words) : "r"(rest) : "memory");
    return result;
}

inline void* Fill(void* to, int value, size_t n) {
    void* result = to;
    asm volatile("rep stosb" : "+D"(to), "+c"(n) : "a"(value) : "memory");
    return result;
}

// Overlapping ranges: backwards when the destination lies above the source.
inline void* Move(void* to, const void* from, size_t n) {
    if (to <= from || static_cast<char*>(to) >= static_cast<const char*>(from) + n)
        return Copy(to, from, n);
    // Both pointers start on the last byte, since std makes movsb step downwards.
    void* last = static_cast<char*>(to) + n - 1;
    const void* lastFrom = static_cast<const char*>(from) + n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(last), "+S"(lastFrom), "+c"(n) : : "memory");
    return to;
}

inline int Compare(const void* a, const void* b, size_t n) {
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    // Bytes compare unsigned, so 80h ranks above 7Fh.
    for (; n; --n, ++x, ++y)
        if (*x != *y)
            return *x < *y ? -1 : 1;
    return 0;
}

inline const void* FindByte(const void* s, int c, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(s);
    // The cast lets a negative c match: -1 finds the byte FFh.
    for (; n; --n, ++p)
        if (*p == static_cast<unsigned char>(c))
            return p;
    return nullptr;
}

inline size_t Length(const char* s, size_t most = size_t(-1)) {
    size_t n = 0;
    // The limit is tested before the byte is read, so nothing at or past s[most] is touched.
    while (n < most && s[n])
        ++n;
    return n;
}

inline int CompareStrings(const char* a, const char* b, size_t n = size_t(-1)) {
    for (; n; --n, ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x != y)
            return x < y ? -1 : 1;
        // Both strings end here together, so they are equal, and reading on would pass their
        // terminators.
        if (!x)
            break;
    }
    return 0;
}

inline const char* FindChar(const char* s, int c) {
    for (;; ++s) {
        // Matching comes before the end test, so searching for 0 finds the terminator instead of
        // returning nullptr.
        if (*s == static_cast<char>(c))
            return s;
        if (!*s)
            return nullptr;
    }
}

// The C locale's classes, for 0..255 and EOF (-1).
inline constexpr bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
inline constexpr bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
inline constexpr bool IsAlpha(int c) { return IsUpper(c) || IsLower(c); }
inline constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
inline constexpr bool IsAlnum(int c) { return IsAlpha(c) || IsDigit(c); }
inline constexpr bool IsXdigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The range from tab to CR is 9 to 13, which takes in LF, vertical tab and form feed.
inline constexpr bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline constexpr bool IsPrint(int c) { return c >= ' ' && c <= '~'; }
inline constexpr bool IsPunct(int c) { return IsPrint(c) && !IsAlnum(c) && c != ' '; }
inline constexpr bool IsControl(int c) { return (c >= 0 && c < ' ') || c == 0x7F; }
inline constexpr int ToUpper(int c) { return IsLower(c) ? c - 'a' + 'A' : c; }
inline constexpr int ToLower(int c) { return IsUpper(c) ? c - 'A' + 'a' : c; }

} // namespace dos32::cstr
