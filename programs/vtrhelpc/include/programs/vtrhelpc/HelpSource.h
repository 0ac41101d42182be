#pragma once
// The help source as the compiler reads it: topics with a symbolic name and a context number,
// made of wrapping and verbatim paragraphs with cross references to other topics by name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace helpc {

// The longest source line taken, without its line end: as long as the longest paragraph.
inline constexpr size_t MaxSourceLine = 0xFFFF;

struct TSourceFile {
    std::string Name;  // as it appears in error messages
    std::string Text;
};

struct TCompileError {
    std::string File;
    int Line = 0;
    std::string Reason;
    std::string Format() const { return File + ":" + std::to_string(Line) + ": " + Reason; }
};

struct TSourceRef {
    uint32_t Offset = 0;  // into the topic's paragraphs taken one after the other
    uint32_t Length = 0;
    std::string Target;   // a topic's name
    uint16_t Context = 0; // filled in once every topic is known
    std::string File;
    int Line = 0;
};

struct TSourceParagraph {
    std::string Text;  // '\n' between the lines of a verbatim paragraph
    bool Wrap = false;
};

struct TSourceTopic {
    std::string Name;
    uint16_t Context = 0;
    std::string File;
    int Line = 0;
    std::vector<TSourceParagraph> Paragraphs;
    std::vector<TSourceRef> Refs;
};

struct THelpSource {
    std::vector<TSourceTopic> Topics;
    std::vector<TCompileError> Errors;
};

// Reads every file in turn, then resolves the references across all of them. Topics that are
// in error may be missing or incomplete; the result is usable only when Errors is empty.
THelpSource ParseHelpSource(const std::vector<TSourceFile>& files);

} // namespace helpc
