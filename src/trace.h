// Trace files: the run's only output.
//
// Contract: a TraceFile opens one named file, making it if there is none,
// and writes records "\r\n%10g    %10f" of (time in seconds, value),
// formatted by the program's own number fields; the time comes as a
// TimeField. The line break comes before each record and is CR LF on every
// platform. Opening looks at what the file is and leaves its bytes alone; a
// look that fails fails the open. distinct_from() refuses a file that is an
// earlier one under another name, reported as "lms: NAME: the same file as
// OTHER". Records collect in a buffer that the caller gives the file (static
// storage in a run, so that the run needs little stack), which holds a
// whole trace file of a run, so the file reaches the disk in one write when
// it is closed; a file that outgrows the buffer is written a buffer at a
// time. The records go from the file's start, over what an earlier run left,
// and closing then cuts a regular file after them: no file is emptied
// before it is written, so a run that fails before it writes leaves every
// earlier file as it was, and a file that fails leaves the others to be
// written in full. Closing syncs a regular file or a block device to its
// storage, looks at a regular file again (it must be as long as what was
// written), and closes it. confirm(), once every file is closed, reads a
// regular file back by its name: one that does not hold its records, byte
// for byte, was changed under another name (a view of it that the system
// could not tell from another file) or by another process, and fails as
// "lms: NAME: changed during the run by another name or another process".
// The first failure of a file is reported once as "lms: NAME: reason";
// after a failure nothing more is written to it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "format.h"
#include "platform.h"

namespace lms {

// The part of a record before its value: the line break, the time field
// ("%10g" of the time in seconds) and four spaces. The three records of one
// sample share it, so it is formatted once per sample; a run's times, whole
// microseconds, straight from their digits (trace.cpp).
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

    // Appends one record; does nothing once the file has failed.
    void write(const TimeField& time, double value);

    // Writes what the buffer holds, cuts a regular file after it, syncs,
    // looks again and closes. False when the file failed at any point,
    // including when it never opened.
    bool close();

    // Once every file is closed: false (and reported, and the file failed)
    // when a regular file, read back by its name, does not hold exactly its
    // records. A file its owner may write but not read, and one that
    // outgrew the buffer (not a run's), are vouched for by their length
    // alone.
    bool confirm();

private:
    // Out of line: a run's records never fill the buffer, so the writer's
    // own code keeps no room for it.
    [[gnu::noinline]] void flush();
    void fail(int code);

    const char* name_;
    platform::File file_ = 0;
    platform::Identity identity_{};
    bool failed_ = false;
    int writes_ = 0;           // the buffers written
    std::size_t written_ = 0;  // the bytes written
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
