// LMS adaptive transversal (FIR) filter.
//
// Contract: a Filter<Taps> owns Taps weights W and a delay line X of the Taps
// most recent input samples, all zero when it is made. X[0] is the newest
// sample and X[I] the sample of I steps earlier, so W[I] multiplies the sample
// that is I steps old. step() is called once per sample: it computes the
// output with the weights as they were, the error against the desired sample,
// corrects the weights and moves the delay line one place towards the older
// end. The step size is fixed: no normalisation, no clamping.
#pragma once

#include <array>

#if defined(__OPTIMIZE_SIZE__)
#define LMS_STEP_OUT_OF_LINE
#else
#define LMS_STEP_OUT_OF_LINE [[gnu::noinline]]
#endif

namespace lms {

template <int Taps>
struct Filter {
    static_assert(Taps > 0, "a transversal filter needs at least one tap");

    struct Output {
        double Y;  // filter output
        double E;  // error, desired minus output
    };

    explicit constexpr Filter(double step_size) : mu(step_size) {}

    // One sample through the filter:
    //   Y = sum of W[I] * X[I], accumulated from I = 0 upward, starting at 0.0
    //   E = D - Y
    //   W[I] gains X[I] * (mu * E), with mu * E formed first
    //   X moves one place towards the older end
    // Every weight is corrected before the delay line moves, so each is
    // corrected with X[I] from before the shift, as one downward pass of
    // correction and shift would do; kept apart, the correction is one
    // vector loop. The shift runs downward, so each X[I - 1] is read before
    // it is overwritten. The oldest sample drops out; X[0] keeps the new
    // sample until the next step overwrites it. Out of line in a build for
    // speed, so that the weights and the delay line stay in memory: in the
    // run's loop, which formats three records a sample, a compiler would keep
    // some of them in registers and move them about at every sample. A build
    // for size keeps its one call inline (LMS.COM is 96 bytes smaller so).
    LMS_STEP_OUT_OF_LINE Output step(double input, double D) {
        X[0] = input;

        double Y = 0.0;
        for (int I = 0; I < Taps; ++I) {
            Y = W[I] * X[I] + Y;
        }
        const double E = D - Y;

        const double correction = mu * E;
        for (int I = 0; I < Taps; ++I) {
            W[I] = W[I] + X[I] * correction;
        }
        for (int I = Taps - 1; I > 0; --I) {
            X[I] = X[I - 1];
        }
        return {Y, E};
    }

    double mu;                     // step size
    std::array<double, Taps> W{};  // weights
    std::array<double, Taps> X{};  // delay line, newest sample first
};

}  // namespace lms

#undef LMS_STEP_OUT_OF_LINE
