#pragma once
// Puts the compiled file in place: written beside the target and renamed over it, so a reader
// never sees half a file. Only a regular file is ever replaced; anything else that stands under
// the name (a FIFO, a device, a directory, a symbolic link) is refused and left as it is.

#include <cstdint>
#include <string>
#include <vector>

namespace helpc {

enum class TOutputResult { Written, Refused, Failed };

// On Refused or Failed, Message says why, naming the file.
TOutputResult WriteOutputFile(const std::string& Name, const std::vector<uint8_t>& Bytes, std::string& Message);

} // namespace helpc
