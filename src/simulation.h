// The simulation run: one fixed scenario of the LMS adaptive filter.
//
// Contract: run() starts from zero weights and an all-zero delay line, feeds
// a 1000 Hz sine sampled at 8000 Hz for 40 samples into a 22-tap filter whose
// desired signal is twice the cosine of the same phase, and records D, Y and E
// of every sample in its trace files (listed in simulation.cpp) in the current
// directory. It returns the process exit status: 0 after a normal run, 1 when
// a trace file could not be opened, written, cut to its length, synced or
// closed, was another under a second name, or, read back, did not hold its
// records (each such failure is reported on stderr); a run that fails
// before it writes leaves the earlier files as they were, and no file is
// emptied before it is written. A stop asked for while the files are
// written waits until they are closed. Nothing else is printed.
// run_stack_bytes is the stack it needs.
#pragma once

#include <cstddef>

namespace lms {

constexpr int sample_count = 40;
constexpr int taps = 22;
constexpr double step_size = 0.01;
constexpr double full_turn = 6.2831852;    // stands for 2 pi, as the run has always used
constexpr double tone_hz = 1000.0;         // Hz
constexpr double sample_rate_hz = 8000.0;  // Hz; also turns T into seconds
constexpr double desired_amplitude = 2.0;  // multiplies the cosine

// Phase of sample T in radians, nominally pi * T / 4. The order of operations,
// ((T * full_turn) * tone) / rate, is how the scenario defines the phase, and
// it is kept as written.
inline double phase(int T) { return T * full_turn * tone_hz / sample_rate_hz; }

int run();

// The stack run() needs: its own frame, which holds the filter and the
// trace files (their buffers are static), with the deepest frames
// below it, formatting a value exactly, comes to about 2 KiB on DOS
// (measured with -fstack-usage); 4 KiB leaves room to spare. A platform
// whose stack is small (DOS) reserves it.
constexpr std::size_t run_stack_bytes = 4096;

}  // namespace lms
