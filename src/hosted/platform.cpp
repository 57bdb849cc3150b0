// The program on a hosted system: files through the C library's stdio, and
// the standard streams as stdio's stdout and stderr. Sine and cosine are in
// maths.cpp.
#include "platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if !defined(_WIN32) && !defined(__wasi__)
#include <fcntl.h>

#include <csignal>
#endif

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
    // Create or truncate, write only, binary: no text translation. Write
    // only, because the run never reads a trace file back: a FIFO then waits
    // for its reader, and a file its owner may write but not read is written.
    std::FILE* opened = std::fopen(name, "wb");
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

void prepare_output() {
#if !defined(_WIN32) && !defined(__wasi__)
    // A trace file or standard output may be a pipe whose reader goes away,
    // and a trace file may reach the file-size limit: the write then fails
    // with EPIPE or EFBIG and is reported like any other failure, and the
    // other files are still written, instead of SIGPIPE or SIGXFSZ ending
    // the program without a word. (WASI has no signals; Windows neither.)
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void prepare_run() {
#if !defined(_WIN32) && !defined(__wasi__)
    // (WASI has no descriptors that a parent left closed: its host hands
    // the program its streams and folders.)
    // A new file takes the lowest free descriptor: were 2 closed, the first
    // trace file would become standard error and receive the messages.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free descriptor is this one. Should /dev/null not
            // open, there is nothing better to do than run on.
            open("/dev/null", O_RDWR);  // NOLINT(android-cloexec-open)
        }
    }
#endif
}

bool print(Stream to, const char* text, int& error) {
    std::FILE* out = to == Stream::output ? stdout : stderr;
    errno = 0;
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0) {
        error = last_error();
        return false;
    }
    return true;
}

// The line is put together first and written at once, so that it cannot be
// split; printf is not needed for it, and so not linked in.
void report(const char* name, int error) {
    char line[256];
    std::size_t used = 0;
    const char* const parts[] = {"lms: ", name, ": ", std::strerror(error)};
    for (const char* part : parts) {
        for (; *part != '\0' && used < sizeof line - 2; ++part) {
            line[used++] = *part;
        }
    }
    line[used++] = '\n';
    line[used] = '\0';
    std::fputs(line, stderr);
}

// The manual as each hosted system ships it: the man page on Unix, the
// README beside lms.exe in the Windows zip, and the README beside lms.wasm.
const char* manual() {
#if defined(_WIN32)
    return "README.txt";
#elif defined(__wasi__)
    return "README.md";
#else
    return "man lms";
#endif
}

}  // namespace lms::platform
