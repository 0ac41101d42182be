/*
 * Parses help sources line by line into topics, paragraphs and references, collecting errors
 * instead of stopping at the first. ParseLine sorts out comments, directives and blank lines;
 * TextLine grows the open paragraph, which EndParagraph hands to AddParagraph. Reference offsets
 * start relative to the line and are shifted to the paragraph and then to the topic. Targets are
 * resolved after all files are parsed, so a reference may point forward or into another file.
 */
#include "programs/vtrhelpc/HelpSource.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace helpc {

namespace {

// WriteHelpFile stores paragraph lengths and the counts per topic in 16 bits.
constexpr size_t MaxParagraph = 0xFFFF;
constexpr size_t MaxCount = 0xFFFF;

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '-'; }

bool IsName(std::string_view s) {
    return !s.empty() && IsNameStart(s[0]) && std::all_of(s.begin(), s.end(), IsNameChar);
}

// The views point into s and live no longer than its text. Only blanks separate words; ParseLine
// has refused tabs by then.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

class TParser {
public:
    explicit TParser(THelpSource& out) : Out(out) {}

    // A topic ends with its file, but the lookup tables stay, so duplicates are found across
    // files.
    void ParseFile(const TSourceFile& file) {
        File = &file;
        Topic = nullptr;
        Skipping = false;
        std::string_view text = file.Text;
        int lineNo = 0;
        size_t start = 0;
        // A final newline adds no empty line: "a\nb\n" is two lines, as start then equals the
        // size.
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ParseLine(text.substr(start, end - start), ++lineNo);
            start = end + 1;
        }
        EndTopic();
    }

    void Resolve() {
        for (auto& t : Out.Topics) {
            for (auto& r : t.Refs) {
                auto it = TopicByName.find(r.Target);
                if (it == TopicByName.end()) Error(r.File, r.Line, "reference to unknown topic '" + r.Target + "'");
                else r.Context = Out.Topics[it->second].Context;
            }
        }
    }

private:
    void Error(const std::string& file, int line, std::string reason) {
        Out.Errors.push_back({file, line, std::move(reason)});
    }
    void Error(int line, std::string reason) { Error(File->Name, line, std::move(reason)); }

    void ParseLine(std::string_view line, int lineNo) {
        // Measured before trimming, so a carriage return and trailing blanks count.
        if (line.size() > MaxSourceLine)
            return Error(lineNo, "line longer than " + std::to_string(MaxSourceLine) + " characters");
        // The carriage return goes first, both to uncover blanks before it and because the check
        // below would refuse it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        for (char c : line) {
            // Where char is signed, a byte above 7Fh would be negative and would be reported with
            // the wrong value.
            auto u = static_cast<unsigned char>(c);
            if (c == '\t') return Error(lineNo, "tab character (indent with blanks)");
            if (u < 0x20 || u > 0x7E) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", u);
                return Error(lineNo, std::string("character ") + hex + " is not printable ASCII");
            }
        }
        // Comes after the character check, so comments must be printable ASCII too. A comment does
        // not end the paragraph around it.
        if (!line.empty() && line[0] == ';') return;  // a comment
        // Looked at even while skipping, since a .topic line is what ends the skipping.
        if (!line.empty() && line[0] == '.') return Directive(line, lineNo);
        if (Skipping) return;  // the text of a topic whose .topic line was in error
        if (line.empty()) {
            // Blanks are only counted here and become empty paragraphs when more text follows.
            // Those before a topic's first paragraph are not counted.
            EndParagraph();
            if (Topic != nullptr && !Topic->Paragraphs.empty()) ++PendingBlanks;
            return;
        }
        if (Topic == nullptr) {
            // Keeps the lines that follow from repeating this error.
            Skipping = true;
            return Error(lineNo, "text before the first .topic");
        }
        // A line that starts with a blank keeps its layout; the others wrap.
        TextLine(line, lineNo, line[0] != ' ');
    }

    void Directive(std::string_view line, int lineNo) {
        auto words = Words(line);
        // words[0] exists, because the line starts with '.'. An unknown directive leaves the
        // current topic open.
        if (words[0] != ".topic") return Error(lineNo, "unknown directive '" + std::string(words[0]) + "'");
        EndTopic();
        // Stays set on every error return below, so the text under a bad .topic line is passed
        // over and not added to the topic before.
        Skipping = true;
        if (words.size() != 3) return Error(lineNo, "expected '.topic NAME NUMBER'");
        std::string_view name = words[1], number = words[2];
        if (!IsName(name)) return Error(lineNo, "bad topic name '" + std::string(name) + "' (a letter, then letters, digits, '_' or '-')");
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars stops at the first non-digit without an error, so "12x" is caught only by
        // comparing ptr with the end.
        if (ec != std::errc() || ptr != number.data() + number.size() || value < 1 || value > 0xFFFF)
            return Error(lineNo, "context '" + std::string(number) + "' is not a number from 1 to 65535");
        // Looked up, not searched: a source of thousands of topics compiles in linear time.
        if (auto it = TopicByContext.find(uint16_t(value)); it != TopicByContext.end()) {
            const TSourceTopic& t = Out.Topics[it->second];
            return Error(lineNo, "duplicate context " + std::to_string(value) + " (topic '" + t.Name +
                                     "' at " + t.File + ":" + std::to_string(t.Line) + ")");
        }
        if (auto it = TopicByName.find(std::string(name)); it != TopicByName.end()) {
            const TSourceTopic& t = Out.Topics[it->second];
            return Error(lineNo, "duplicate topic name '" + t.Name + "' (at " + t.File + ":" +
                                     std::to_string(t.Line) + ")");
        }
        // The size before push_back is the index the new topic will get.
        TopicByContext.emplace(uint16_t(value), Out.Topics.size());
        TopicByName.emplace(std::string(name), Out.Topics.size());
        Out.Topics.push_back({std::string(name), uint16_t(value), File->Name, lineNo, {}, {}});
        Topic = &Out.Topics.back();
        ErrorsBeforeTopic = Out.Errors.size();
        Skipping = false;
        TopicText = 0;
        PendingBlanks = 0;
    }

    // One line of text, with its references, added to the open paragraph.
    void TextLine(std::string_view line, int lineNo, bool wrap) {
        // A change between wrapped and laid-out text starts a new paragraph even without a blank
        // line.
        if (Open && Para.Wrap != wrap) EndParagraph();
        std::string text;
        std::vector<TSourceRef> refs;
        size_t i = 0;
        auto put = [&](char c) {
            if (wrap && c == ' ' && !text.empty() && text.back() == ' ') return;  // runs of blanks wrap as one
            text += c;
        };
        while (i < line.size()) {
            char c = line[i];
            if (c == '}' ) {
                if (i + 1 < line.size() && line[i + 1] == '}') { put('}'); i += 2; continue; }
                return Error(lineNo, "'}' outside a reference (write '}}' for a brace)");
            }
            if (c != '{') { put(c); ++i; continue; }
            if (i + 1 < line.size() && line[i + 1] == '{') { put('{'); i += 2; continue; }
            size_t close = line.find('}', i + 1);
            if (close == std::string_view::npos) return Error(lineNo, "unclosed reference (no '}' on this line)");
            std::string_view body = line.substr(i + 1, close - i - 1);
            if (body.find('{') != std::string_view::npos) return Error(lineNo, "'{' inside a reference");
            // The last bar separates the target, so "{a|b|topic}" shows "a|b".
            size_t bar = body.rfind('|');
            if (bar == std::string_view::npos) return Error(lineNo, "reference without a target (write {text|topic})");
            std::string_view shown = body.substr(0, bar), target = body.substr(bar + 1);
            while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
            while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
            if (shown.empty()) return Error(lineNo, "reference with no text");
            if (!IsName(target)) return Error(lineNo, "bad topic name '" + std::string(target) + "' in reference");
            // Offsets count the characters shown, not those of the source: "See {this|x}" gives
            // offset 4 and length 4.
            size_t at = text.size();
            for (char s : shown) put(s);
            refs.push_back({uint32_t(at), uint32_t(text.size() - at), std::string(target), 0, File->Name, lineNo});
            i = close + 1;
        }

        if (!Open) {
            // Blank lines between paragraphs show as empty lines.
            for (; PendingBlanks > 0; --PendingBlanks) AddParagraph({"", false}, {});
            Para = {"", wrap};
            ParaRefs.clear();
            Open = true;
        } else {
            // The separator goes in front of the new line's text, so its references move by one.
            // Wrapped lines join with a blank, others keep their line break.
            text.insert(0, 1, wrap ? ' ' : '\n');
            for (auto& r : refs) ++r.Offset;
        }
        if (Para.Text.size() + text.size() > MaxParagraph) {
            // Closed without AddParagraph, so the text is dropped; the error already keeps
            // CompileHelp from returning a file.
            Open = false;
            return Error(lineNo, "paragraph longer than " + std::to_string(MaxParagraph) + " characters");
        }
        for (auto& r : refs) {
            // From line to paragraph: after "See", a reference that opens the next line has offset
            // 1 past the separator and becomes 4.
            r.Offset += uint32_t(Para.Text.size());
            ParaRefs.push_back(std::move(r));
        }
        Para.Text += text;
    }

    void AddParagraph(TSourceParagraph p, std::vector<TSourceRef> refs) {
        if (Topic->Paragraphs.size() >= MaxCount || Topic->Refs.size() + refs.size() > MaxCount) {
            // Reported once for each topic, however many paragraphs are turned away after it.
            if (!TooBig) Error(Topic->Line, "topic '" + Topic->Name + "' has more than 65535 paragraphs or references");
            TooBig = true;
            return;
        }
        for (auto& r : refs) {
            // From paragraph to topic: TopicText is the summed length of the paragraphs before
            // this one, with nothing counted between them.
            r.Offset += TopicText;
            Topic->Refs.push_back(std::move(r));
        }
        TopicText += uint32_t(p.Text.size());
        Topic->Paragraphs.push_back(std::move(p));
    }

    void EndParagraph() {
        if (!Open) return;
        Open = false;
        AddParagraph(std::move(Para), std::move(ParaRefs));
        // A vector that was moved from has no promised content, so it is emptied explicitly.
        ParaRefs.clear();
    }

    void EndTopic() {
        // Must come first, as AddParagraph writes through Topic, which is cleared below.
        EndParagraph();
        // A topic whose lines were in error has no text because of them: that error says it.
        if (Topic != nullptr && Topic->Paragraphs.empty() && Out.Errors.size() == ErrorsBeforeTopic)
            Error(Topic->Line, "topic '" + Topic->Name + "' has no text");
        Topic = nullptr;  // trailing blank lines are dropped with PendingBlanks
        PendingBlanks = 0;
        TooBig = false;
    }

    THelpSource& Out;
    const TSourceFile* File = nullptr;
    TSourceTopic* Topic = nullptr;  // Out.Topics only grows at a .topic, after this is let go
    // The number of errors when the topic began; EndTopic compares it to see whether any came
    // since.
    size_t ErrorsBeforeTopic = 0;
    std::unordered_map<uint16_t, size_t> TopicByContext;  // indices into Out.Topics
    std::unordered_map<std::string, size_t> TopicByName;
    uint32_t TopicText = 0;
    int PendingBlanks = 0;
    bool TooBig = false;
    // Para is still taking lines; while this is false its content means nothing.
    bool Open = false;
    bool Skipping = false;
    TSourceParagraph Para;
    std::vector<TSourceRef> ParaRefs;
};

} // namespace

THelpSource ParseHelpSource(const std::vector<TSourceFile>& files) {
    THelpSource out;
    TParser parser(out);
    for (const auto& f : files) parser.ParseFile(f);
    if (out.Topics.empty() && out.Errors.empty())
        out.Errors.push_back({files.empty() ? std::string("(no input)") : files.front().Name, 1, "no .topic in the sources"});
    // Needs every topic in place. With an unknown target Context stays 0, which no topic can have.
    parser.Resolve();
    std::unordered_map<std::string, size_t> rank;  // a file's place on the command line
    // emplace keeps the first place of a file that is named twice.
    for (size_t i = 0; i < files.size(); ++i) rank.emplace(files[i].Name, i);
    // Errors were found in parsing order, with those of Resolve last; this puts them in order of
    // file and line. Being stable, it keeps errors on one line in the order they were found.
    std::stable_sort(out.Errors.begin(), out.Errors.end(), [&](const TCompileError& a, const TCompileError& b) {
        auto place = [&](const std::string& name) {
            auto it = rank.find(name);
            // A name that is not among the files sorts after all of them.
            return it == rank.end() ? files.size() : it->second;
        };
        size_t ra = place(a.File), rb = place(b.File);
        return ra != rb ? ra < rb : a.Line < b.Line;
    });
    return out;
}

} // namespace helpc
