#include "simulation.h"

#include "filter.h"
#include "platform.h"
#include "trace.h"

namespace lms {

// TraceFile::write() flushes before a record when less than max_record is
// left, so a run's records go out in one write at close only if the last
// still finds max_record free after all the others.
static_assert(TraceFile::capacity >=
                  std::size_t{sample_count - 1} * TraceFile::usual_record + TraceFile::max_record,
              "a run's trace file must reach the disk in one write");

namespace {

// The trace files, in the order the run opens, writes and closes them.
constexpr int trace_count = 3;

// Opening stops at the first file that cannot be opened or looked at, or
// that is an earlier one under another name (every pair is compared, so a
// file added to the list is compared with each before it); the files
// already open are still closed by the run, and nothing is written, so a
// failed opening leaves every file as it was. (Out of line, so that the
// run's own loop is compiled as the loop it is.)
[[gnu::noinline]] bool open_all(TraceFile* const (&files)[trace_count]) {
    for (int i = 0; i < trace_count; ++i) {
        if (!files[i]->open()) {
            return false;
        }
        for (int earlier = 0; earlier < i; ++earlier) {
            if (!files[i]->distinct_from(*files[earlier])) {
                return false;
            }
        }
    }
    return true;
}

// Closes every file, in order, even after another one failed; then reads
// each back, once all are written. True when every one passed both.
bool close_all(TraceFile* const (&files)[trace_count]) {
    bool passed = true;
    for (TraceFile* file : files) {
        passed = file->close() && passed;
    }
    for (TraceFile* file : files) {
        passed = file->confirm() && passed;
    }
    return passed;
}

}  // namespace

int run() {
    Filter<taps> filter(step_size);

    // The files' buffers have static storage, so that the run needs little
    // stack; a run is the only user of them.
    static TraceFile::Buffer buffers[trace_count];
    TraceFile desired("DESIRED", buffers[0]);
    TraceFile Y_out("Y_OUT", buffers[1]);
    TraceFile error("ERROR", buffers[2]);
    TraceFile* const files[trace_count] = {&desired, &Y_out, &error};

    const bool opened = open_all(files);
    if (opened) {
        // A stop asked for from here to the last close waits for it: no
        // file is left half written.
        platform::hold_stops();
        for (int T = 0; T < sample_count; ++T) {
            const double a = phase(T);
            const double D = platform::cosine(a) * desired_amplitude;
            const auto [Y, E] = filter.step(platform::sine(a), D);

            const TimeField t(T / sample_rate_hz);  // seconds
            desired.write(t, D);
            Y_out.write(t, Y);
            error.write(t, E);
        }
    }

    const bool closed = close_all(files);
    if (opened) {
        platform::release_stops();
    }
    return opened && closed ? 0 : 1;
}

}  // namespace lms
