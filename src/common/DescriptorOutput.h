#pragma once
// An output stream buffer over an open file descriptor that keeps the cause of the first
// failed write. A std::ofstream only says that something failed; a message about a full disk
// or a closed pipe has to say which.

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

namespace tesseron {

class DescriptorOutput : public std::streambuf {
public:
    // The descriptor stays the caller's: it is neither duplicated nor closed here.
    explicit DescriptorOutput(int descriptor, std::size_t bufferSize = std::size_t{1} << 16);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // Writes what is buffered; false once any write has failed.
    bool Flush();
    // The errno of the first failed write; 0 while none failed.
    int Failure() const { return failure_; }
    // strerror of that failure; empty while none failed.
    std::string FailureText() const;

protected:
    int_type overflow(int_type character) override;
    int sync() override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;

private:
    bool WriteOut(const char* data, std::size_t size);

    int descriptor_;
    std::vector<char> buffer_;
    int failure_ = 0;
};

}  // namespace tesseron
