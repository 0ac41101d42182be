#pragma once
// The compiled help file, shared by the compiler that writes it and THelpFile that reads it.
// Every field is little-endian and of fixed width; nothing is padded.
//
//   header   magic u32, version u16, reserved u16 (0), index count u32, index offset u32
//   index    count entries, contexts strictly ascending:
//            context u16, reserved u16 (0), topic offset u32, topic size u32
//   topic    paragraph count u16, reference count u16, then
//            each paragraph: flags u8, reserved u8 (0), length u16, length bytes of text
//            each reference: text offset u32, length u16, target context u16
//
// A paragraph's text is code page 437; '\n' ends a line inside it. The text offset of a reference
// counts into the topic's paragraphs taken one after the other; references are sorted by offset
// and never overlap. A topic's size covers exactly its paragraphs and references.

#include <cstddef>
#include <cstdint>

namespace tv::helpformat {

inline constexpr uint32_t Magic = 0x48525456;  // "VTRH" as the bytes lie in the file
inline constexpr uint16_t Version = 1;

inline constexpr size_t HeaderSize = 16;
inline constexpr size_t IndexEntrySize = 12;
inline constexpr size_t TopicHeadSize = 4;
inline constexpr size_t ParagraphHeadSize = 4;
inline constexpr size_t CrossRefSize = 8;

// Paragraph flags.
inline constexpr uint8_t pfWrap = 0x01;        // re-flowed to the viewer's width
inline constexpr uint8_t pfKnownFlags = pfWrap;

// Bounds the reader holds a file to, whatever its fields claim.
inline constexpr uint32_t MaxTopics = 65536;         // one per context number at most
inline constexpr uint32_t MaxTopicSize = 1u << 20;   // far above any real topic
inline constexpr uint16_t MaxParagraphLength = 0xFFFF;

// Little-endian access to a byte buffer; callers check the bounds first.
inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void PutU16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void PutU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}

} // namespace tv::helpformat
