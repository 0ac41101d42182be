/*
 * Looks up help topics by context number in a compiled help file. The constructor reads and checks
 * the whole index once; GetTopic then finds an entry by binary search, reads that topic's bytes
 * from the stream and has them parsed into paragraphs and references. Sizes and offsets from the
 * file are checked before they are used. A bad index leaves the file without topics, while a
 * malformed topic only makes its own GetTopic return nullptr.
 */
#include "tv/help/reader/HelpFile.h"

#include <algorithm>

#include "tv/help/format/HelpFormat.h"

namespace tv {

namespace hf = helpformat;

namespace {

// A read cursor over a topic's bytes that refuses to step past the end.
class TCursor {
public:
    TCursor(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    // Pos never passes Size if callers ask here first, so the subtraction cannot wrap, as Pos + n
    // could. The reading methods below do not check for themselves.
    bool Has(size_t n) const { return n <= Size - Pos; }
    uint8_t U8() { return Data[Pos++]; }
    uint16_t U16() { uint16_t v = hf::GetU16(Data + Pos); Pos += 2; return v; }
    uint32_t U32() { uint32_t v = hf::GetU32(Data + Pos); Pos += 4; return v; }
    const char* Take(size_t n) { const char* p = reinterpret_cast<const char*>(Data + Pos); Pos += n; return p; }
    bool AtEnd() const { return Pos == Size; }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
};

std::unique_ptr<THelpTopic> ParseTopic(const std::vector<uint8_t>& bytes) {
    TCursor in(bytes.data(), bytes.size());
    if (!in.Has(hf::TopicHeadSize)) return nullptr;
    const uint16_t paraCount = in.U16();
    const uint16_t refCount = in.U16();

    // Each paragraph needs at least its head, so the count is bounded by the bytes there are.
    if (size_t(paraCount) * hf::ParagraphHeadSize > bytes.size()) return nullptr;
    std::vector<THelpParagraph> paras;
    paras.reserve(paraCount);
    uint64_t textSize = 0;
    for (uint16_t i = 0; i < paraCount; ++i) {
        // The count check above covers only the heads; texts use up bytes too, so each head is
        // checked again.
        if (!in.Has(hf::ParagraphHeadSize)) return nullptr;
        const uint8_t flags = in.U8();
        const uint8_t reserved = in.U8();
        const uint16_t length = in.U16();
        if ((flags & ~hf::pfKnownFlags) != 0 || reserved != 0 || !in.Has(length)) return nullptr;
        const char* text = in.Take(length);
        paras.push_back({std::string(text, length), (flags & hf::pfWrap) != 0});
        textSize += length;
    }

    if (!in.Has(size_t(refCount) * hf::CrossRefSize)) return nullptr;
    std::vector<THelpCrossRef> refs;
    refs.reserve(refCount);
    uint64_t prevEnd = 0;
    for (uint16_t i = 0; i < refCount; ++i) {
        THelpCrossRef r;
        r.Offset = in.U32();
        r.Length = in.U16();
        r.Ref = in.U16();
        // Widened to 64 bits, since an offset near the 32-bit limit plus a length would wrap to a
        // small number and pass the test below.
        const uint64_t end = uint64_t(r.Offset) + r.Length;
        // Enforces order without overlap: after a reference at 5 of length 3 the next may start at
        // 8, not at 7. Empty references and those reaching past the text are refused.
        if (r.Length == 0 || r.Offset < prevEnd || end > textSize) return nullptr;
        prevEnd = end;
        refs.push_back(r);
    }
    // Left-over bytes mean the size and the counts disagree, so the topic is refused.
    if (!in.AtEnd()) return nullptr;
    return std::make_unique<THelpTopic>(std::move(paras), std::move(refs));
}

} // namespace

// Takes ownership of the stream; the destructor deletes it.
THelpFile::THelpFile(TStream* stream) : HelpStream(stream) { ReadIndex(); }

THelpFile::~THelpFile() { delete HelpStream; }

void THelpFile::ReadIndex() {
    // Every early return in this method leaves Index empty, as it is filled only by the last line.
    if (HelpStream == nullptr || HelpStream->Status != stOk) return;
    FileSize = HelpStream->GetSize();
    if (HelpStream->Status != stOk || FileSize < int64_t(hf::HeaderSize)) return;

    uint8_t head[hf::HeaderSize];
    HelpStream->Seek(0);
    HelpStream->Read(head, sizeof head);
    if (HelpStream->Status != stOk) return;
    const uint32_t count = hf::GetU32(head + 8);
    const uint32_t offset = hf::GetU32(head + 12);
    // The index must lie wholly within the file, which also bounds the allocation below: 3 entries
    // at offset 16 need 16 + 36 = 52 bytes.
    if (hf::GetU32(head) != hf::Magic || hf::GetU16(head + 4) != hf::Version ||
        hf::GetU16(head + 6) != 0 || count > hf::MaxTopics || offset < hf::HeaderSize ||
        uint64_t(offset) + uint64_t(count) * hf::IndexEntrySize > uint64_t(FileSize))
        return;

    std::vector<uint8_t> raw(size_t(count) * hf::IndexEntrySize);
    HelpStream->Seek(offset);
    if (!raw.empty()) HelpStream->Read(raw.data(), raw.size());
    if (HelpStream->Status != stOk) return;

    std::vector<TIndexEntry> index;
    index.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = raw.data() + size_t(i) * hf::IndexEntrySize;
        TIndexEntry entry{hf::GetU16(e), hf::GetU32(e + 4), hf::GetU32(e + 8)};
        // Strictly ascending contexts are what Find's binary search relies on, and they rule out
        // duplicates.
        const bool ascending = index.empty() || entry.Context > index.back().Context;
        if (!ascending || hf::GetU16(e + 2) != 0 || entry.Offset < hf::HeaderSize ||
            entry.Size < hf::TopicHeadSize || entry.Size > hf::MaxTopicSize ||
            uint64_t(entry.Offset) + entry.Size > uint64_t(FileSize))
            return;  // one lying entry and the whole index is untrustworthy
        index.push_back(entry);
    }
    Index = std::move(index);
}

const THelpFile::TIndexEntry* THelpFile::Find(uint16_t context) const {
    auto it = std::lower_bound(Index.begin(), Index.end(), context,
                               [](const TIndexEntry& e, uint16_t c) { return e.Context < c; });
    // lower_bound gives the first context not below the one asked for, so it must still be
    // compared: with 10 and 20 in the index, 15 lands on 20 and yields nullptr.
    return it != Index.end() && it->Context == context ? &*it : nullptr;
}

bool THelpFile::Has(uint16_t context) const { return Find(context) != nullptr; }

std::vector<uint16_t> THelpFile::Contexts() const {
    std::vector<uint16_t> out;
    out.reserve(Index.size());
    for (const auto& e : Index) out.push_back(e.Context);
    return out;
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
    const TIndexEntry* entry = Find(context);
    // With a null stream the index is empty and entry is null, so the test ends before HelpStream
    // is used.
    if (entry == nullptr || HelpStream->Status != stOk) return nullptr;
    // The file may have shrunk since the index was read.
    const int64_t size = HelpStream->GetSize();
    if (HelpStream->Status != stOk || uint64_t(entry->Offset) + entry->Size > uint64_t(size)) return nullptr;
    // ReadIndex has held Size to MaxTopicSize, so this takes 1 MiB at most. Nothing is cached:
    // each call reads and parses the topic anew, and the caller owns the result.
    std::vector<uint8_t> bytes(entry->Size);
    HelpStream->Seek(entry->Offset);
    HelpStream->Read(bytes.data(), bytes.size());
    if (HelpStream->Status != stOk) return nullptr;
    return ParseTopic(bytes);
}

} // namespace tv
