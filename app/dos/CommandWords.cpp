#include "app/dos/CommandWords.h"

namespace app {

namespace {
bool IsBlank(char C) { return C == ' ' || C == '\t'; }
} // namespace

std::vector<std::string> CommandWords(const char* Tail) {
    std::vector<std::string> words;
    if (Tail == nullptr) return words;
    for (const char* c = Tail; *c != '\0';) {
        while (IsBlank(*c)) ++c;
        const char* start = c;
        while (*c != '\0' && !IsBlank(*c)) ++c;
        if (c != start) words.emplace_back(start, c);
    }
    return words;
}

std::vector<const char*> ArgvOf(const char* Program, const std::vector<std::string>& Words) {
    std::vector<const char*> argv{Program};
    for (const std::string& word : Words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    return argv;
}

} // namespace app
