// The program on a hosted system: files through the system's own open,
// write and close (POSIX, WASI, or the Windows C runtime's equivalents),
// and the standard streams through write too (on Windows, stdio's stdout
// and stderr). Sine and cosine are in maths.cpp.
#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#if !defined(_WIN32) && !defined(__wasi__)
#include <poll.h>
#endif

#if !defined(_WIN32) && !defined(__wasi__)
#include <signal.h>

#include <csignal>
#endif

namespace lms::platform {

namespace {
#if defined(_WIN32)
// Binary: the C runtime must not turn '\n' into CR LF, nor stop at ^Z.
constexpr int binary = O_BINARY;
#else
constexpr int binary = 0;
#endif

// A File is the descriptor plus one, so that no descriptor is File 0.
int descriptor(File file) { return static_cast<int>(file - 1); }

// errno as the failure's reason, or EIO when the library did not set it.
int last_error() { return errno != 0 ? errno : EIO; }

#if defined(_WIN32)
// A failure that only Windows itself names (GetLastError()) travels as its
// code made negative, which reason() asks Windows to put in words; errno's
// codes are positive.
int windows_error(DWORD code) { return code != 0 ? -static_cast<int>(code) : EIO; }
#endif

#if !defined(_WIN32)
// The 64-bit file interfaces, on every CPU: with a 32-bit ino_t, as a 32-bit
// C library has by default, fstat() fails for a file whose inode number is
// past 2^32 (a large XFS, an overlay), and a file could not be identified.
static_assert(sizeof(ino_t) == 8 && sizeof(off_t) == 8,
              "64-bit file interfaces: build with -D_FILE_OFFSET_BITS=64");
#if defined(__GLIBC__)
static_assert(sizeof(time_t) == 8, "64-bit times: build with -D_TIME_BITS=64");
#endif
#endif
}  // namespace

File create(const char* name, int& code) {
    // Create if missing, write only, binary: no text translation, and no
    // truncation: the records go from the start, and cut() ends the file
    // after them.
    // Write only, because the run never reads a trace file back: a FIFO then
    // waits for its reader, and a file its owner may write but not read is
    // written. The trace writer keeps its own buffer, so none is kept here:
    // each write goes straight to the system, and fails there and then.
    errno = 0;
    int opened = ::open(name, O_WRONLY | O_CREAT | binary, 0666);  // NOLINT(android-cloexec-open)
    if (opened < 0) {
        code = last_error();
        return 0;
    }
#if !defined(_WIN32) && !defined(__wasi__)
    // A standard descriptor that was closed, and that prepare_run() could
    // fill with neither the null device nor the root folder, is the lowest
    // free one: the file took it, and a message would land in it. The file
    // is refused, unwritten.
    if (opened <= 2) {
        ::close(opened);
        code = EBADF;
        return 0;
    }
#endif
    return static_cast<File>(opened) + 1;
}

bool cut(File file, std::uint64_t size, int& code) {
    errno = 0;
#if defined(_WIN32)
    const bool done = _chsize(descriptor(file), static_cast<long>(size)) == 0;
#else
    const bool done = ftruncate(descriptor(file), static_cast<off_t>(size)) == 0;
#endif
    if (!done) {
        code = last_error();
    }
    return done;
}

bool write(File file, const char* data, std::size_t size, int& code) {
    // The system may take part of a write; the rest is written after it.
    while (size > 0) {
        errno = 0;
        const auto written = ::write(descriptor(file), data, static_cast<unsigned>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
#if !defined(_WIN32) && !defined(__wasi__)
        // A descriptor that its opener made non-blocking (a standard stream
        // on a full pipe) is waited on until it can take more.
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{descriptor(file), POLLOUT, 0};
            if (poll(&ready, 1, -1) >= 0 || errno == EINTR) {
                continue;
            }
        }
#endif
        if (written <= 0) {
            code = last_error();
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool identify(File file, Identity& identity, int& code) {
#if defined(_WIN32)
    // A file on a disk is told by its volume and its index there; a pipe,
    // console or device has neither, and each opening of a named pipe is a
    // pipe of its own.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor(file)));
    SetLastError(NO_ERROR);
    const DWORD type = handle == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (type == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) != 0) {
        identity.kind = Kind::regular;
        identity.volume = info.dwVolumeSerialNumber;
        identity.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
        identity.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
        return true;
    }
    if (type != FILE_TYPE_DISK && (type != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR)) {
        identity.kind = Kind::other;
        return true;
    }
    code = windows_error(GetLastError());
    return false;
#else
    // Its device and inode (under WASI, the host's filestat of it).
    struct stat info {};
    errno = 0;
    if (fstat(descriptor(file), &info) != 0) {
        code = last_error();
        return false;
    }
    // A folder holds no records. Every system refuses to open one for
    // writing, but a WASI layer may not (a browser's in-memory folder): it
    // fails here as it would there.
    if (S_ISDIR(info.st_mode)) {
        code = EISDIR;
        return false;
    }
    identity.kind = S_ISREG(info.st_mode)    ? Kind::regular
                    : S_ISFIFO(info.st_mode) ? Kind::fifo
                    : S_ISBLK(info.st_mode)  ? Kind::block
                                             : Kind::other;
    identity.volume = static_cast<std::uint64_t>(info.st_dev);
    identity.index = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::uint64_t>(info.st_size);
    if (identity.kind == Kind::block) {
        // Every node of one device, in any folder, names it by its number.
        identity.volume = 0;
        identity.index = static_cast<std::uint64_t>(info.st_rdev);
    }
    return true;
#endif
}

bool same_file(const Identity& a, const Identity& b) {
#if defined(_WIN32)
    // A volume without a serial number (Wine gives 0 to some) cannot vouch
    // for its file indexes: two names there are two files, and reading each
    // back by its name after the run tells whether they were one.
    if (a.volume == 0) {
        return false;
    }
#endif
    return a.kind != Kind::other && a.kind == b.kind && a.volume == b.volume && a.index == b.index;
}

bool sync(File file, int& code) {
    errno = 0;
#if defined(_WIN32)
    const bool synced = _commit(descriptor(file)) == 0;
#elif defined(__APPLE__)
    const bool synced = fsync(descriptor(file)) == 0;
#else
    // The data and what is needed to read it back; not the times.
    int result = 0;
    while ((result = fdatasync(descriptor(file))) != 0 && errno == EINTR) {
    }
    const bool synced = result == 0;
#endif
    if (!synced) {
        code = last_error();
    }
    return synced;
}

bool close(File file, int& code) {
    errno = 0;
    if (::close(descriptor(file)) != 0) {
        code = last_error();
        return false;
    }
    return true;
}

bool read_back(const char* name, const char* data, std::size_t size, Held& held, int& code) {
    errno = 0;
    const int opened = ::open(name, O_RDONLY | binary);  // NOLINT(android-cloexec-open)
    if (opened < 0) {
        if (errno == EACCES || errno == EPERM) {
            held = Held::unreadable;
            return true;
        }
        code = last_error();
        return false;
    }
    // The file in pieces, each against its part of `data`, and one byte
    // past its end, which must not be there.
    held = Held::same;
    char piece[512];
    std::size_t at = 0;
    for (;;) {
        errno = 0;
        const auto got = ::read(opened, piece, sizeof piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            code = last_error();
            ::close(opened);
            return false;
        }
        if (got == 0) {
            break;
        }
        const auto count = static_cast<std::size_t>(got);
        if (count > size - at || std::memcmp(piece, data + at, count) != 0) {
            held = Held::other;
            break;
        }
        at += count;
    }
    if (at != size) {
        held = Held::other;
    }
    ::close(opened);
    return true;
}

#if !defined(_WIN32) && !defined(__wasi__)
namespace {
// The mask that hold_stops() found.
sigset_t mask_before;
}  // namespace

// Every signal that can be held is held, so that none of those that end or
// stop a process (SIGINT from Ctrl+C, SIGTERM, SIGHUP, SIGQUIT, SIGALRM,
// SIGUSR1 and the others) leaves a file half written. SIGKILL and SIGSTOP
// cannot be held, and a fault's own signal comes all the same.
void hold_stops() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &mask_before);
}

// Unblocked, a stop that came meanwhile is delivered at once, and ends the
// program as it would have then (status 128 + its number, to a shell).
void release_stops() { sigprocmask(SIG_SETMASK, &mask_before, nullptr); }
#elif defined(_WIN32)
namespace {
// A console's Ctrl+C or Ctrl+Break, noted while the stops are held. Its
// close (or the user's logoff, or a shutdown) is noted too, but the system
// ends the process as soon as the handler returns from one of those: the
// handler's thread then waits, and the run ends the process itself once
// its files are whole (the system gives it some seconds).
volatile LONG stop_asked = 0;
BOOL WINAPI note_stop(DWORD event) {
    InterlockedExchange(&stop_asked, 1);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        Sleep(INFINITE);
    }
    return TRUE;
}
}  // namespace

void hold_stops() { SetConsoleCtrlHandler(note_stop, TRUE); }

// A stop that came ends the program as Ctrl+C does.
void release_stops() {
    SetConsoleCtrlHandler(note_stop, FALSE);
    if (InterlockedCompareExchange(&stop_asked, 0, 0) != 0) {
        ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    }
}
#else
// WASI has no signals.
void hold_stops() {}
void release_stops() {}
#endif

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
        struct stat status {};
        if (fstat(descriptor, &status) == -1 && errno == EBADF) {
            // The lowest free descriptor is this one. Without a /dev/null
            // (an empty /dev), the root folder holds it: nothing can be
            // written to a folder, and the trace files stay off it.
            if (open("/dev/null", O_RDWR) < 0) {  // NOLINT(android-cloexec-open)
                open("/", O_RDONLY);              // NOLINT(android-cloexec-open)
            }
        }
    }
#endif
}

bool print(Stream to, const char* text, int& code) {
#if defined(_WIN32)
    // Through the C runtime's text mode, which ends each line with CR LF as
    // the console does.
    std::FILE* out = to == Stream::standard_output ? stdout : stderr;
    errno = 0;
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0) {
        code = last_error();
        return false;
    }
    return true;
#else
    // Straight to the descriptor, as a trace file is written: no stdio.
    const int stream = to == Stream::standard_output ? STDOUT_FILENO : STDERR_FILENO;
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return write(static_cast<File>(stream) + 1, text, length, code);
#endif
}

const char* reason(int code) {
#if defined(_WIN32)
    if (code < 0) {
        // Windows' own words, without the full stop and line break it ends
        // them with, as strerror() gives them.
        static char text[128];
        DWORD length =
            FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           static_cast<DWORD>(-code), 0, text, sizeof text, nullptr);
        while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                              text[length - 1] == '.' || text[length - 1] == ' ')) {
            --length;
        }
        if (length == 0) {
            return "Windows error";
        }
        text[length] = '\0';
        return text;
    }
#endif
    return std::strerror(code);
}

#ifndef LMS_MANUAL
#error "LMS_MANUAL must name where this system's package puts the manual"
#endif

// Where this system's package puts the manual, and how the program is run
// there (platforms/SYSTEM/facts.cmake).
const char* manual() { return LMS_MANUAL; }
const char* invocation() { return LMS_COMMAND; }

// The system's own help switch, where its facts give one (LMS_NATIVE_HELP:
// "/?" in a Command Prompt); a Unix shell's options begin with -.
const char* native_help() {
#ifdef LMS_NATIVE_HELP
    return LMS_NATIVE_HELP;
#else
    return nullptr;
#endif
}

}  // namespace lms::platform
