#pragma once
// Lays resolved topics out as a compiled help file (tv/help/HelpFormat.h).

#include <cstdint>
#include <vector>

#include "programs/vtrhelpc/HelpSource.h"

namespace helpc {

// The file's bytes, the index in ascending context order. A topic too large for the reader to
// accept gives an error at its .topic line and no bytes.
std::vector<uint8_t> WriteHelpFile(const std::vector<TSourceTopic>& topics, std::vector<TCompileError>& errors);

} // namespace helpc
