#include "trace.h"

#include <cerrno>
#include <cstring>

namespace lms {

namespace {
// The line break is written explicitly and the file opened in binary mode, so
// the bytes are CR LF whether or not the platform translates text streams.
constexpr const char* record_format = "\r\n%10g    %10f";
}  // namespace

TraceFile::~TraceFile() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
}

bool TraceFile::open() {
    // Create or truncate, open for update, no text translation.
    stream_ = std::fopen(name_, "wb+");
    if (stream_ == nullptr) {
        fail(errno);
        return false;
    }
    std::setvbuf(stream_, buffer_, _IOFBF, sizeof buffer_);
    return true;
}

void TraceFile::write(double time, double value) {
    if (stream_ == nullptr || failed_) {
        return;
    }
    if (std::fprintf(stream_, record_format, time, value) < 0) {
        fail(errno);
    }
}

bool TraceFile::close() {
    if (stream_ != nullptr) {
        const int result = std::fclose(stream_);
        stream_ = nullptr;
        if (result != 0) {
            fail(errno);
        }
    }
    return !failed_;
}

void TraceFile::fail(int error_number) {
    if (!failed_) {
        failed_ = true;
        std::fprintf(stderr, "lms: %s: %s\n", name_, std::strerror(error_number));
    }
}

}  // namespace lms
