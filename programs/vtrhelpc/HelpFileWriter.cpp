/*
 * Serializes parsed topics as a header, an index in order of context, and the topic bodies in that
 * same order. The bodies are built before the index, which needs their sizes, and one that is too
 * large stops the file from being written.
 */
#include "programs/vtrhelpc/HelpFileWriter.h"

#include <algorithm>

#include "tv/help/format/HelpFormat.h"

namespace helpc {

namespace hf = tv::helpformat;

namespace {

void AppendU16(std::vector<uint8_t>& out, uint16_t v) {
    uint8_t b[2];
    hf::PutU16(b, v);
    out.insert(out.end(), b, b + 2);
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    hf::PutU32(b, v);
    out.insert(out.end(), b, b + 4);
}

std::vector<uint8_t> TopicBytes(const TSourceTopic& t) {
    std::vector<uint8_t> out;
    // The counts and lengths here are cut to 16 bits; ParseHelpSource reports an error for
    // anything above 65535, so they fit.
    AppendU16(out, uint16_t(t.Paragraphs.size()));
    AppendU16(out, uint16_t(t.Refs.size()));
    for (const auto& p : t.Paragraphs) {
        // Four bytes go before each text (flags, a zero, the length), so "abc" takes 7.
        out.push_back(p.Wrap ? hf::pfWrap : 0);
        out.push_back(0);
        AppendU16(out, uint16_t(p.Text.size()));
        out.insert(out.end(), p.Text.begin(), p.Text.end());
    }
    for (const auto& r : t.Refs) {
        AppendU32(out, r.Offset);
        AppendU16(out, uint16_t(r.Length));
        AppendU16(out, r.Context);
    }
    return out;
}

} // namespace

std::vector<uint8_t> WriteHelpFile(const std::vector<TSourceTopic>& topics, std::vector<TCompileError>& errors) {
    std::vector<const TSourceTopic*> sorted;
    // Pointers are sorted rather than topics; they stay valid because the caller's vector is not
    // changed.
    for (const auto& t : topics) sorted.push_back(&t);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->Context < b->Context; });

    std::vector<std::vector<uint8_t>> bodies;
    // The loop goes on after an oversized topic, so that every such topic is reported.
    bool fits = true;
    for (auto* t : sorted) {
        bodies.push_back(TopicBytes(*t));
        if (bodies.back().size() > hf::MaxTopicSize) {
            errors.push_back({t->File, t->Line, "topic '" + t->Name + "' is larger than " +
                                                    std::to_string(hf::MaxTopicSize) + " bytes"});
            fits = false;
        }
    }
    if (!fits) return {};

    std::vector<uint8_t> out;
    const uint32_t indexOffset = hf::HeaderSize;
    AppendU32(out, hf::Magic);
    AppendU16(out, hf::Version);
    AppendU16(out, 0);
    AppendU32(out, uint32_t(sorted.size()));
    AppendU32(out, indexOffset);
    // Offsets count from the start of the file. This holds only while HeaderSize and
    // IndexEntrySize match the bytes appended here: 16 for the header, 12 for an entry.
    uint64_t at = indexOffset + sorted.size() * hf::IndexEntrySize;
    for (size_t i = 0; i < sorted.size(); ++i) {
        AppendU16(out, sorted[i]->Context);
        AppendU16(out, 0);
        AppendU32(out, uint32_t(at));
        AppendU32(out, uint32_t(bodies[i].size()));
        at += bodies[i].size();
    }
    for (const auto& b : bodies) out.insert(out.end(), b.begin(), b.end());
    return out;
}

} // namespace helpc
