#pragma once
// THelpFile: the reader of a compiled help file (tv/help/HelpFormat.h). It owns its stream.
// The index is read once, at construction; topics are read when asked for. A stream that did not
// open, or bytes that are not a valid help file, give a help file without topics. Every offset
// and length is checked against the file's size before it is used, so nothing is read or
// allocated on a field's word alone.

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/base/Object.h"
#include "tv/help/reader/HelpTopic.h"
#include "tv/help/reader/Stream.h"

namespace tv {

class THelpFile : public TObject {
public:
    // Takes ownership of the stream (which may be null). Leaves its Status as reading left it.
    explicit THelpFile(TStream* stream);
    ~THelpFile() override;  // destroys the stream, which closes the file

    // The topic of a context, or nullptr when the file has none or it is damaged.
    std::unique_ptr<THelpTopic> GetTopic(uint16_t context);
    // Every context in the index, ascending.
    std::vector<uint16_t> Contexts() const;
    bool Has(uint16_t context) const;

    TStream* Stream() const { return HelpStream; }

private:
    struct TIndexEntry {
        uint16_t Context;
        uint32_t Offset;
        uint32_t Size;
    };
    void ReadIndex();
    const TIndexEntry* Find(uint16_t context) const;

    TStream* HelpStream;
    int64_t FileSize = 0;
    std::vector<TIndexEntry> Index;
};

} // namespace tv
