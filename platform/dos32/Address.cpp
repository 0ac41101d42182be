// Conventional memory from protected mode: our descriptors are based at the load address and
// reach 4 GB, so a linear address below it is reached by the offset that wraps around to it.
#include "Platform.h"

namespace dos32 {

void* LinearToPointer(uint32_t linear) { return reinterpret_cast<void*>(linear - dos32_load_linear); }

uint32_t PointerToLinear(const void* pointer) { return reinterpret_cast<uint32_t>(pointer) + dos32_load_linear; }

volatile uint16_t* TextMemory() {
    uint8_t mode = *static_cast<volatile uint8_t*>(LinearToPointer(BDA_VIDEO_MODE));
    return static_cast<volatile uint16_t*>(LinearToPointer(mode == VIDEO_MODE_MONO ? TEXT_MEMORY_MONO : TEXT_MEMORY_COLOUR));
}

uint16_t PspSegment() { return dos32_psp_segment; }

} // namespace dos32
