// What the program needs from the system it runs on: trace files, the
// standard streams, and sine and cosine. Each platform has its own folder
// that implements these few calls; the rest of the program only sees this
// header.
//
// Contract: create() opens a file of the given name in the current
// directory for writing only, at its start, making it if there is none and
// leaving what an existing one holds, so that a run that fails before it
// writes destroys nothing; cut() then ends a regular file after the bytes
// written, so that an earlier, longer file's tail goes. The bytes written
// are the bytes on disk, with no translation. A File of 0 is no
// file. A call that fails returns 0 or false and sets `code` to the
// system's code for the reason; a write that cannot write every byte fails.
// identify() looks at an open file: what kind of file it is, for a regular
// file, a FIFO or a block device which one, so that two names of one file (a
// link) have one Identity, and a regular file's size; a look that fails
// returns false with its reason. same_file() tells whether two
// identities are one file under two names, as far as the system can vouch
// for them: a terminal, character device or socket is never the same.
// sync() makes the bytes written to a regular file or a block device reach
// its storage, so that a disk that fails them fails the run. read_back()
// opens the named file anew, for reading, and tells whether it holds
// exactly the given bytes (Held::same) or not (Held::other), or that its
// user may not read it (Held::unreadable: a file its owner may write but
// not read); a read that fails returns false with its reason.
// hold_stops() holds the requests to stop the program that its user or
// system can send it (on POSIX every signal that can be held: SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 and the others) while files are being
// written; release_stops() then honours one that came, as if it had come
// then: the program ends as that request ends it.
// A file never takes the place of standard input, output or error.
// prepare_output() comes before anything is written: where the system would
// end a process that writes to a pipe with no reader, or past its file-size
// limit, it makes that write fail with its reason instead. prepare_run()
// readies the process for a run: it makes sure standard input, output and
// error are open, on the null device where the parent left one closed, so
// that a message never goes to a file the run opens (on the root folder
// where the null device cannot be opened); a file that would still take
// one of them, create() refuses.
// print() writes text on standard output or standard error, each '\n'
// ending a line as the system's console does; a stream that cannot take it
// yet (a full non-blocking pipe) is waited on, and only a stream that fails
// loses the text. reason() is the system's text for an error code, which
// the program's messages put in their line (src/message.h). manual() names
// where the user finds the manual on this system, as the help text points
// to it, and invocation() how the user runs the program there ("lms", "LMS",
// "node wasi-run.mjs lms.wasm"), as its usage line and hints name it.
// native_help() is the system's own switch for help, taken as --help is:
// "/?" where that is the convention (DOS, Windows), else null. sine() and
// cosine() are the platform's double-precision functions of an angle in
// radians.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lms::platform {

using File = std::uintptr_t;

// What a file is. Regular files, FIFOs and block devices hold a run's
// records, and only they can be one file under two names; a terminal,
// character device or socket is `other`, and is never the same file as
// another name. A block device is told by its device number alone, which
// every node of it shares.
enum class Kind : unsigned char { regular, fifo, block, other };
struct Identity {
    Kind kind = Kind::other;
    std::uint64_t volume = 0;  // the device or volume that holds it
    std::uint64_t index = 0;   // the file there (an inode number, a file index, a device number)
    std::uint64_t size = 0;    // a regular file's bytes
};

File create(const char* name, int& code);
bool identify(File file, Identity& identity, int& code);
bool same_file(const Identity& a, const Identity& b);
bool cut(File file, std::uint64_t size, int& code);
bool write(File file, const char* data, std::size_t size, int& code);
bool sync(File file, int& code);
bool close(File file, int& code);
enum class Held : unsigned char { same, other, unreadable };
bool read_back(const char* name, const char* data, std::size_t size, Held& held, int& code);
void hold_stops();
void release_stops();

enum class Stream { standard_output, standard_error };

void prepare_output();
void prepare_run();
bool print(Stream to, const char* text, int& code);
const char* reason(int code);
const char* manual();
const char* invocation();
const char* native_help();

double sine(double radians);
double cosine(double radians);

}  // namespace lms::platform
