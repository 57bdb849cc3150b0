// Trace files: the run's only output.
//
// Contract: a TraceFile creates (or truncates) one named file in binary
// update mode and writes records "\r\n%10g    %10f" of (time in seconds,
// value). The line break comes before each record and is written as CR LF on
// every platform. The whole file is held in the stream's buffer and reaches
// the disk in one write when it is closed. The first failure of a file
// (open, write or close) is reported once on stderr as "lms: NAME: reason";
// after a failure nothing more is written through that file.
#pragma once

#include <cstdio>

namespace lms {

class TraceFile {
public:
    explicit TraceFile(const char* name) : name_(name) {}
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile();

    // Creates or truncates the file. False (and reported) on failure.
    bool open();

    // Appends one record; does nothing once the file has failed.
    void write(double time, double value);

    // Flushes and closes. False when the file failed at any point, including
    // when it never opened. Closing a file that was never opened does nothing
    // more.
    bool close();

private:
    void fail(int error_number);

    const char* name_;
    std::FILE* stream_ = nullptr;
    bool failed_ = false;
    // Holds a whole trace file (40 records of 26 bytes), so the file is
    // written once, at close, rather than flushed part by part.
    char buffer_[4096];
};

}  // namespace lms
