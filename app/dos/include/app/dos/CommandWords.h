#pragma once
// DOS gives a program its command line as one tail; the program's rules take words, as a Linux
// program's argv has them.

#include <string>
#include <vector>

namespace app {

// The tail split at blanks (spaces and tabs), case kept, nothing else taken apart: "/M" stays
// one word.
std::vector<std::string> CommandWords(const char* Tail);

// The words as an argv: Program first, then the words, then a null pointer; valid while Words lives.
std::vector<const char*> ArgvOf(const char* Program, const std::vector<std::string>& Words);

} // namespace app
