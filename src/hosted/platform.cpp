// The program on a hosted system: files through the C library's stdio, the
// message through stderr, sine and cosine from the C library's maths.
#include "platform.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lms::platform {

namespace {
// A File is the address of the stream.
std::FILE* stream(File file) {
    return reinterpret_cast<std::FILE*>(file);  // NOLINT(performance-no-int-to-ptr)
}

// errno as the failure's reason, or EIO when the library did not set it.
int last_error() { return errno != 0 ? errno : EIO; }
}  // namespace

File create(const char* name, int& error) {
    // Create or truncate, open for update, binary: no text translation.
    std::FILE* opened = std::fopen(name, "wb+");
    if (opened == nullptr) {
        error = last_error();
        return 0;
    }
    // The trace writer keeps its own buffer, so stdio keeps none: each write
    // goes straight to the system, and fails there and then.
    std::setvbuf(opened, nullptr, _IONBF, 0);
    return reinterpret_cast<File>(opened);
}

bool write(File file, const char* data, std::size_t size, int& error) {
    errno = 0;
    if (std::fwrite(data, 1, size, stream(file)) != size) {
        error = last_error();
        return false;
    }
    return true;
}

bool close(File file, int& error) {
    errno = 0;
    if (std::fclose(stream(file)) != 0) {
        error = last_error();
        return false;
    }
    return true;
}

void report(const char* name, int error) {
    std::fprintf(stderr, "lms: %s: %s\n", name, std::strerror(error));
}

double sine(double radians) { return std::sin(radians); }
double cosine(double radians) { return std::cos(radians); }

}  // namespace lms::platform
