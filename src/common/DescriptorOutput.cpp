/*
 * A streambuf that gathers output in its own buffer and passes it to the descriptor with write(),
 * retrying on EINTR and after partial writes. The first errno is kept in failure_, and from then
 * on every write is skipped, so Flush, sync and the destructor all report failure. Small puts stay
 * in the buffer; xsputn flushes first and then writes a block too big for the room left straight
 * to the descriptor.
 */
#include "common/DescriptorOutput.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tesseron {

DescriptorOutput::DescriptorOutput(int descriptor, std::size_t bufferSize)
    : descriptor_(descriptor), buffer_(bufferSize == 0 ? 1 : bufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() { (void)Flush(); }

bool DescriptorOutput::WriteOut(const char* data, std::size_t size) {
    // After one failure nothing more is written: a stream with a hole in the middle is worse
    // than one that stops.
    while (size > 0 && failure_ == 0) {
        const ssize_t written = ::write(descriptor_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            failure_ = errno;
            break;
        }
        // If write() returns 0 for a non-empty request, that counts as EIO, which keeps the loop
        // from spinning for ever.
        if (written == 0) {
            failure_ = EIO;
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return failure_ == 0;
}

bool DescriptorOutput::Flush() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    const bool written = WriteOut(pbase(), pending);
    // The put area is reset even after a failure, so the buffer never stays full.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

std::string DescriptorOutput::FailureText() const { return failure_ == 0 ? std::string() : std::strerror(failure_); }

DescriptorOutput::int_type DescriptorOutput::overflow(int_type character) {
    if (!Flush()) return traits_type::eof();
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
    return character;
}

int DescriptorOutput::sync() { return Flush() ? 0 : -1; }

std::streamsize DescriptorOutput::xsputn(const char* data, std::streamsize size) {
    const auto count = static_cast<std::size_t>(size);
    if (count <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, count);
        pbump(static_cast<int>(count));
        return size;
    }
    // Returning 0 tells the ostream that nothing was written, so it sets badbit.
    if (!Flush() || !WriteOut(data, count)) return 0;
    return size;
}

}  // namespace tesseron
