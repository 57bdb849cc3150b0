// Trace files: the run's only output.
//
// Contract: a TraceFile opens one named file, making it if there is none,
// and writes records "\r\n%10g    %10f" of (time in seconds, value),
// formatted by the program's own number fields; the time comes as a
// TimeField. The line break comes before each record and is CR LF on every
// platform. Opening looks at what the file is and leaves its bytes alone; a
// look that fails fails the open. distinct_from() refuses a file that is an
// earlier one under another name, reported as "lms: NAME: the same file as
// OTHER". Only once every file has opened and passed does truncate() empty
// a regular file that holds an earlier run, so a run that fails before it
// writes leaves every earlier file as it was. Records collect in a buffer
// that the caller gives the file (static storage in a run, so that the run
// needs little stack), which holds a whole trace file of a run, so the file
// reaches the disk in one write when it is closed; a file that outgrows the
// buffer is written a buffer at a time. Before its first write a regular
// file is looked at again: one that is no longer empty was written under
// another name that the system could not tell apart (two views of one
// file), and fails as "lms: NAME: written under another name during the
// run", keeping the bytes written first. Closing syncs a regular file or a
// block device to its storage before it closes it. The first failure of a
// file is reported once as "lms: NAME: reason"; after a failure nothing more
// is written to it.
#pragma once

#include <cstddef>

#include "format.h"
#include "platform.h"

namespace lms {

// The part of a record before its value: the line break, the time field
// ("%10g" of the time in seconds) and four spaces. The three records of one
// sample share it, so it is formatted once per sample.
class TimeField {
public:
    explicit TimeField(double seconds);

private:
    friend class TraceFile;
    char text_[2 + max_general_length + 4];
    int length_;
};

class TraceFile {
public:
    // The buffer, and the longest record that can go into it.
    static constexpr std::size_t capacity = 4096;
    static constexpr std::size_t max_record = 2 + max_general_length + 4 + max_fixed_length;
    // A record whose fields fit their width of 10, as every record of a run.
    static constexpr std::size_t usual_record = 2 + 10 + 4 + 10;
    using Buffer = char[capacity];

    TraceFile(const char* name, Buffer& buffer) : name_(name), buffer_(buffer) {}
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile();

    // Opens the file, making it if there is none, and looks at what it is.
    // False (and reported, and the file failed) when either fails.
    bool open();

    // False (and reported, and the file failed) when this open file is the
    // open file `earlier` under another name: the records of one would
    // overwrite the other's.
    bool distinct_from(const TraceFile& earlier);

    // Empties a regular file that holds bytes. False (and reported, and the
    // file failed) when it cannot be emptied.
    bool truncate();

    // Appends one record; does nothing once the file has failed.
    void write(const TimeField& time, double value);

    // Writes what the buffer holds, syncs and closes. False when the file failed at
    // any point, including when it never opened.
    bool close();

private:
    // Out of line: a run's records never fill the buffer, so the writer's
    // own code keeps no room for it.
    [[gnu::noinline]] void flush();
    void fail(int error);
    // Whether the buffer may go out: true once the file has been written,
    // and for a regular file's first write only while it is still as
    // truncate() left it.
    bool may_write();

    const char* name_;
    platform::File file_ = 0;
    platform::Identity identity_{};
    bool failed_ = false;
    bool written_ = false;
    std::size_t used_ = 0;
    Buffer& buffer_;
};

// Inline: a call for each of a run's 120 records would cost it some
// 3,000 instructions.
inline void TraceFile::write(const TimeField& time, double value) {
    if (file_ == 0 || failed_) {
        return;
    }
    if (capacity - used_ < max_record) {
        flush();
        if (failed_) {
            return;
        }
    }
    // The time field's whole buffer, in one move of a size known here: the
    // buffer has room for the longest record, and what lies past the field
    // the value then overwrites or nothing reads.
    char* at = buffer_ + used_;
    __builtin_memcpy(at, time.text_, sizeof time.text_);
    at += time.length_;
    at = format_fixed(at, value, 10, 6);
    used_ = static_cast<std::size_t>(at - buffer_);
}

}  // namespace lms
