#pragma once
// Reads a help source file, bounded: a line longer than MaxSourceLine ends the reading there, so
// a file without line ends (or an endless one) cannot take all memory. The parser then reports
// that line with its number.

#include <string>

#include "programs/vtrhelpc/HelpSource.h"

namespace helpc {

// False with errno set when the file cannot be opened or read.
bool ReadSourceFile(const std::string& Name, TSourceFile& File);

} // namespace helpc
