#pragma once
// The whole compilation: source files in, a help file's bytes or the errors out.

#include <cstdint>
#include <vector>

#include "programs/vtrhelpc/HelpSource.h"

namespace helpc {

struct TCompileResult {
    std::vector<uint8_t> Bytes;         // empty when there are errors
    std::vector<TCompileError> Errors;  // in file and line order
};

TCompileResult CompileHelp(const std::vector<TSourceFile>& files);

} // namespace helpc
