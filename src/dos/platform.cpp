// The program on MS-DOS: trace files and the message line through int 21h,
// sine and cosine through the x87's own instructions.
#include "platform.h"

#include "dos.h"
#include "x87.h"

namespace lms::platform {

namespace {

constexpr unsigned standard_output = 1;
constexpr unsigned standard_error = 2;

}  // namespace

// DOS's reasons for the error codes a create, write or close can give,
// extended codes (DOS 3 and later) included.
const char* reason(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 4:
            return "Too many open files";
        case 5:
            return "Access denied";
        case 6:
            return "Invalid handle";
        case 0x0F:
            return "Invalid drive";
        case 0x13:
            return "Write-protected disk";
        case 0x15:
            return "Drive not ready";
        case 0x1D:
            return "Write fault";
        case 0x1F:
            return "General failure";
        case 0x20:
            return "Sharing violation";
        case 0x27:  // DOS 4 and later, for a full disk
            return "Disk full";
        case 0x52:
            return "Cannot make directory entry";
        case dos::disk_full:
            return "Disk full";
        default:
            return "DOS error";
    }
}

// A File is the DOS handle plus one: every handle DOS returns, 0 included,
// is a valid one, and a File of 0 is no file. An existing file is opened as
// it is; only a name that DOS does not find is made.
File create(const char* name, int& code) {
    unsigned handle = 0;
    if (dos::open_to_write(name, handle, code) || (code == 2 && dos::create(name, handle, code))) {
        return handle + 1;
    }
    return 0;
}

bool cut(File file, std::uint64_t size, int& code) {
    return dos::cut(static_cast<unsigned>(file - 1), static_cast<unsigned long>(size), code);
}

bool write(File file, const char* data, std::size_t size, int& code) {
    return dos::write(static_cast<unsigned>(file - 1), data, size, code);
}

// A device (CON, NUL, a printer) is no file of records.
bool identify(File file, Identity& identity, int& code) {
    const auto handle = static_cast<unsigned>(file - 1);
    bool device = false;
    if (!dos::is_device(handle, device, code)) {
        return false;
    }
    identity.kind = device ? Kind::other : Kind::regular;
    unsigned long size = 0;
    if (!device && !dos::size(handle, size, code)) {
        return false;
    }
    identity.size = size;
    return true;
}

// DOS has no links: two names are two files.
bool same_file(const Identity&, const Identity&) { return false; }

bool sync(File file, int& code) { return dos::commit(static_cast<unsigned>(file - 1), code); }

bool close(File file, int& code) { return dos::close(static_cast<unsigned>(file - 1), code); }

// DOS has no file that its writer may not read: one that cannot be opened
// to read fails with DOS's reason.
bool read_back(const char* name, const char* data, std::size_t size, Held& held, int& code) {
    unsigned handle = 0;
    if (!dos::open_to_read(name, handle, code)) {
        return false;
    }
    held = Held::same;
    char piece[128];
    std::size_t at = 0;
    for (;;) {
        unsigned short got = 0;
        if (!dos::read(handle, piece, sizeof piece, got, code)) {
            int ignored = 0;
            dos::close(handle, ignored);
            return false;
        }
        if (got == 0) {
            break;
        }
        bool alike = got <= size - at;
        for (unsigned short i = 0; alike && i < got; ++i) {
            alike = piece[i] == data[at + i];
        }
        if (!alike) {
            held = Held::other;
            break;
        }
        at += got;
    }
    if (at != size) {
        held = Held::other;
    }
    int ignored = 0;
    dos::close(handle, ignored);
    return true;
}

// Nothing is held. DOS looks for Ctrl+C (or Ctrl+Break) only during its
// calls: on the screen's and the keyboard's, and, under BREAK ON, on a
// file's writes too, where one would end the program between two files.
// (Holding it would take a handler of INT 23h of the program's own.)
void hold_stops() {}
void release_stops() {}

// DOS ends no program for a write: a failed one returns its reason.
void prepare_output() {}

void prepare_run() {
    // DOS gives a new file the lowest free handle: were handle 2 closed, the
    // first trace file would take it and receive the message lines.
    for (unsigned handle = 0; handle <= standard_error; ++handle) {
        if (!dos::is_open(handle)) {
            unsigned ignored_handle = 0;
            int ignored = 0;
            dos::open("NUL", ignored_handle, ignored);
        }
    }
}

bool print(Stream to, const char* text, int& code) {
    const unsigned handle = to == Stream::standard_output ? standard_output : standard_error;
    while (*text != '\0') {
        const char* end = text;
        while (*end != '\0' && *end != '\n') {
            ++end;
        }
        if (!dos::write(handle, text, static_cast<std::size_t>(end - text), code)) {
            return false;
        }
        if (*end == '\n') {
            if (!dos::write(handle, "\r\n", 2, code)) {
                return false;
            }
            ++end;
        }
        text = end;
    }
    return true;
}

#if !defined(LMS_MANUAL) || !defined(LMS_NATIVE_HELP)
#error "LMS_MANUAL and LMS_NATIVE_HELP must name the DOS manual and help switch"
#endif

// Where the DOS package puts the manual, how the program is run and DOS's
// own help switch (platforms/dos/facts.cmake).
const char* manual() { return LMS_MANUAL; }
const char* invocation() { return LMS_COMMAND; }
const char* native_help() { return LMS_NATIVE_HELP; }

double sine(double radians) { return x87::sine(radians); }
double cosine(double radians) { return x87::cosine(radians); }

}  // namespace lms::platform
