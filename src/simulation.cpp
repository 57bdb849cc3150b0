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

// Opening stops at the first file that cannot be opened or looked at, or
// that is an earlier one under another name; the files already open are
// still closed by the run, and nothing is written, so a failed opening
// leaves every file as it was. (Out of line, so that the run's own loop is
// compiled as the loop it is.)
[[gnu::noinline]] bool open_all(TraceFile& desired, TraceFile& Y_out, TraceFile& error) {
    return desired.open() && Y_out.open() && Y_out.distinct_from(desired) && error.open() &&
           error.distinct_from(desired) && error.distinct_from(Y_out);
}

}  // namespace

int run() {
    Filter<taps> filter(step_size);

    // The files' buffers have static storage, so that the run needs little
    // stack; a run is the only user of them.
    static TraceFile::Buffer buffers[3];
    TraceFile desired("DESIRED", buffers[0]);
    TraceFile Y_out("Y_OUT", buffers[1]);
    TraceFile error("ERROR", buffers[2]);

    const bool opened = open_all(desired, Y_out, error);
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

    // Every file is closed, in order, even after another one failed; then
    // each is read back, once all are written.
    const bool desired_ok = desired.close();
    const bool Y_out_ok = Y_out.close();
    const bool error_ok = error.close();
    const bool desired_kept = desired.confirm();
    const bool Y_out_kept = Y_out.confirm();
    const bool error_kept = error.confirm();
    if (opened) {
        platform::release_stops();
    }

    const bool closed = desired_ok && Y_out_ok && error_ok;
    const bool kept = desired_kept && Y_out_kept && error_kept;
    return opened && closed && kept ? 0 : 1;
}

}  // namespace lms
