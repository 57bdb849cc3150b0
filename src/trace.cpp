#include "trace.h"

#include "decimal.h"
#include "message.h"

namespace lms {

static_assert(TraceFile::capacity >= TraceFile::max_record, "a record must fit in the buffer");
static_assert(max_general_length >= 10, "a time field padded to 10 must fit its buffer");

namespace {

// A time of a whole number of microseconds, from 100 us up to below 1 s (as
// every time of a run but the first is: 125 us a sample), as %10g writes
// it: "0." and the six digits of the microseconds, less trailing zeros,
// right-aligned. They are its six significant digits exactly: the double is
// the one nearest that many microseconds (dividing the count by 10^6 gives
// it back), so nothing beyond them is left to round. Writes the field and
// returns its end; null, having written nothing, for any other time, which
// the general conversion then writes.
char* write_microseconds(char* out, double seconds) {
    const double rounded = seconds * 1e6 + 0.5;
    if (!(rounded >= 100.0 && rounded < 1e6)) {
        return nullptr;
    }
    auto micro = static_cast<std::uint32_t>(rounded);
    if (micro / 1e6 != seconds) {
        return nullptr;
    }
    int digits = 6;
    for (; micro % 10 == 0; micro /= 10) {
        --digits;
    }
    // Eight spaces in one move, which the number then overwrites from its
    // third character on: it is "0." and one to six digits.
    __builtin_memcpy(out, "        ", 8);
    char* const end = out + 10;
    char* at = decimal::put_digits(end, micro, digits);
    *--at = '.';
    *--at = '0';
    return end;
}

}  // namespace

TimeField::TimeField(double seconds) {
    // "\r\n%10g    ": the line break is written as CR LF explicitly.
    char* at = text_;
    *at++ = '\r';
    *at++ = '\n';
    // (A program optimised for size leaves the shortcut out, as it does the
    // number fields' own fast path.)
    char* const end = decimal::fast_path ? write_microseconds(at, seconds) : nullptr;
    at = end != nullptr ? end : format_general(at, seconds, 10, 6);
    for (int i = 0; i < 4; ++i) {
        *at++ = ' ';
    }
    length_ = static_cast<int>(at - text_);
}

TraceFile::~TraceFile() {
    if (file_ != 0) {
        int ignored = 0;
        platform::close(file_, ignored);
    }
}

bool TraceFile::open() {
    int code = 0;
    file_ = platform::create(name_, code);
    if (file_ == 0) {
        fail(code);
        return false;
    }
    // What the file is decides whether it is synced and whether it can be
    // an earlier file under another name: a file that cannot be looked at
    // cannot be written safely. It fails, and close() closes it unwritten.
    if (!platform::identify(file_, identity_, code)) {
        fail(code);
        return false;
    }
    return true;
}

bool TraceFile::distinct_from(const TraceFile& earlier) {
    if (file_ != 0 && earlier.file_ != 0 && platform::same_file(identity_, earlier.identity_)) {
        failed_ = true;
        report_same(name_, earlier.name_);
        return false;
    }
    return true;
}

void TraceFile::flush() {
    int code = 0;
    if (used_ > 0) {
        if (!platform::write(file_, buffer_, used_, code)) {
            fail(code);
        }
        ++writes_;
        written_ += used_;
    }
    used_ = 0;
}

bool TraceFile::close() {
    if (file_ != 0) {
        int code = 0;
        if (!failed_) {
            flush();
        }
        // Only a file this run wrote is cut and looked at again: one that
        // the run closes unwritten keeps what it held.
        const bool written = identity_.kind == platform::Kind::regular && writes_ > 0;
        // An earlier run's longer file ends after this run's records.
        if (!failed_ && written && !platform::cut(file_, written_, code)) {
            fail(code);
        }
        // Only a regular file or a block device has storage to wait for.
        const bool stored =
            identity_.kind == platform::Kind::regular || identity_.kind == platform::Kind::block;
        if (!failed_ && stored && !platform::sync(file_, code)) {
            fail(code);
        }
        // Its length is what was written, unless another name or process
        // wrote more meanwhile.
        platform::Identity now{};
        if (!failed_ && written) {
            if (!platform::identify(file_, now, code)) {
                fail(code);
            } else if (now.size != written_) {
                failed_ = true;
                report_changed(name_);
            }
        }
        if (!platform::close(file_, code)) {
            fail(code);
        }
        file_ = 0;
    }
    return !failed_;
}

bool TraceFile::confirm() {
    // Read back once every file is written, so that a write under another
    // name shows in the file it went to, whichever came first.
    if (failed_ || identity_.kind != platform::Kind::regular || writes_ != 1) {
        return !failed_;
    }
    platform::Held held = platform::Held::same;
    int code = 0;
    if (!platform::read_back(name_, buffer_, written_, held, code)) {
        fail(code);
    } else if (held == platform::Held::other) {
        failed_ = true;
        report_changed(name_);
    }
    return !failed_;
}

void TraceFile::fail(int code) {
    if (!failed_) {
        failed_ = true;
        report(name_, code);
    }
}

}  // namespace lms
