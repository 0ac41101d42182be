/*
 * Cuts a script's text into lines with TLineCutter and returns the first refusal with its line
 * number: too long, not parsed, or refused on a bare PC.
 */
#include "ScriptCheck.h"

#include "BareRefusals.h"
#include "pcmon/real16/LineCutter.h"

namespace pcimg {

namespace {

const char* CheckLine(const TLineCutter& Cut) {
    if (Cut.TooLong()) return pcmon::ErrorTooLong;
    pcmon::TCommand command;
    if (const char* error = pcmon::ParseLine(Cut.Line(), Cut.Length(), command)) return error;
    return RefuseOnBarePc(command);
}

} // namespace

TRefusal CheckScript(const std::string& Text) {
    TLineCutter cut;
    uint32_t number = 1;
    bool ended = false;
    // Text after the cutter's End step is not looked at.
    for (size_t at = 0; at < Text.size() && !ended; ++at) {
        const TLineCutter::TStep step = cut.Take(Text[at]);
        ended = step == TLineCutter::TStep::End;
        if (step != TLineCutter::TStep::Line) continue;
        if (const char* error = CheckLine(cut)) return {number, error};
        cut.Next();
        ++number;
    }
    // A last line without a line end never gave a Line step, so it is checked here.
    if (cut.Pending())
        if (const char* error = CheckLine(cut)) return {number, error};
    return {};
}

} // namespace pcimg
