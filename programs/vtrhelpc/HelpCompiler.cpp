/*
 * Parses the sources and writes the help file only if parsing found no errors; an error from
 * either step leaves Bytes empty.
 */
#include "programs/vtrhelpc/HelpCompiler.h"

#include "programs/vtrhelpc/HelpFileWriter.h"

namespace helpc {

TCompileResult CompileHelp(const std::vector<TSourceFile>& files) {
    THelpSource source = ParseHelpSource(files);
    TCompileResult result;
    result.Errors = std::move(source.Errors);
    if (result.Errors.empty()) result.Bytes = WriteHelpFile(source.Topics, result.Errors);
    if (!result.Errors.empty()) result.Bytes.clear();
    return result;
}

} // namespace helpc
