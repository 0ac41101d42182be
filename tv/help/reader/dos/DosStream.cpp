// TDosStream on DOS: the file calls of INT 21h through the platform's gate, names and data through
// its transfer buffer. ErrorInfo is DOS's error code; a critical error (a drive without a disk)
// fails the call (the platform's INT 24h handler answers so), which the stream reports as any
// other failed call.
#include "tv/help/reader/DosStream.h"

#include <cstring>

#include "platform/dos32/Dos32.h"
#include "platform/dos32/PcPorts.h"

namespace tv {

namespace {

dos32::TRealRegs Dos(uint32_t eax, int handle, uint32_t ecx = 0, uint32_t edx = 0) {
    dos32::TRealRegs regs;
    regs.Eax = eax;
    regs.Ebx = uint32_t(handle);
    regs.Ecx = ecx;
    regs.Edx = edx;
    regs.Ds = dos32::TransferBuffer().Segment;
    dos32::Interrupt(VECTOR_DOS, regs);
    return regs;
}

// The file's position moved by DOS: false with the error code in `error`.
bool SeekTo(int handle, uint8_t from, uint32_t offset, uint32_t& position, int& error) {
    const dos32::TRealRegs regs = Dos(DOS_SEEK_HANDLE << 8 | from, handle, offset >> 16, offset & 0xFFFF);
    if (regs.Carry()) {
        error = regs.Ax();
        return false;
    }
    position = (regs.Edx & 0xFFFF) << 16 | regs.Ax();
    return true;
}

} // namespace

TDosStream::TDosStream(const char* fileName, uint16_t mode) {
    const dos32::TTransferBuffer& buffer = dos32::TransferBuffer();
    const size_t length = fileName != nullptr ? std::strlen(fileName) : 0;
    if (mode != stOpenRead || fileName == nullptr || length >= buffer.Size) {
        Error(stInitError, DOS_ERROR_INVALID_ACCESS);
        return;
    }
    std::memcpy(buffer.Data, fileName, length + 1);
    dos32::TRealRegs regs = Dos(mode, 0);
    if (regs.Carry()) {
        Error(stInitError, regs.Ax());
        return;
    }
    const int handle = regs.Ax();
    // A device (CON, NUL, a port) opens as a file does; only a file is a stream here.
    regs = Dos(DOS_IOCTL_DEVICE_INFO, handle);
    if (regs.Carry() || (regs.Edx & DOS_DEVICE_INFO_DEVICE)) {
        Dos(DOS_CLOSE_HANDLE << 8, handle);
        Error(stInitError, regs.Carry() ? regs.Ax() : DOS_ERROR_ACCESS_DENIED);
        return;
    }
    Handle = handle;
}

TDosStream::~TDosStream() {
    if (Handle >= 0) Dos(DOS_CLOSE_HANDLE << 8, Handle);
}

void TDosStream::Read(void* buffer, size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    const dos32::TTransferBuffer& transfer = dos32::TransferBuffer();
    size_t done = 0;
    while (Status == stOk && done < count) {
        const size_t ask = count - done < transfer.Size ? count - done : transfer.Size;
        const dos32::TRealRegs regs = Dos(DOS_READ_HANDLE << 8, Handle, uint32_t(ask), 0);
        if (regs.Carry()) {
            Error(stReadError, regs.Ax());
        } else if (regs.Ax() == 0) {
            Error(stReadError, 0); // the end of the file came first
        } else {
            std::memcpy(out + done, transfer.Data, regs.Ax());
            done += regs.Ax();
        }
    }
    if (done < count) std::memset(out + done, 0, count - done);
}

void TDosStream::Seek(int64_t position) {
    if (Status != stOk) return;
    uint32_t at = 0;
    int error = 0;
    if (position < 0 || position > int64_t(UINT32_MAX)) {
        Error(stError, DOS_ERROR_INVALID_ACCESS);
    } else if (!SeekTo(Handle, DOS_SEEK_START, uint32_t(position), at, error)) {
        Error(stError, error);
    }
}

int64_t TDosStream::GetPos() {
    if (Status != stOk) return -1;
    uint32_t at = 0;
    int error = 0;
    if (!SeekTo(Handle, DOS_SEEK_CURRENT, 0, at, error)) {
        Error(stError, error);
        return -1;
    }
    return at;
}

int64_t TDosStream::GetSize() {
    if (Status != stOk) return -1;
    uint32_t at = 0, size = 0, back = 0;
    int error = 0;
    if (!SeekTo(Handle, DOS_SEEK_CURRENT, 0, at, error) || !SeekTo(Handle, DOS_SEEK_END, 0, size, error) ||
        !SeekTo(Handle, DOS_SEEK_START, at, back, error)) {
        Error(stError, error);
        return -1;
    }
    return size;
}

} // namespace tv
