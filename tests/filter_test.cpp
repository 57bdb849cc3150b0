#include "filter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "simulation.h"

namespace {

using lms::Filter;

// The value read back through a volatile, so that the compiler cannot fold a
// test's arithmetic at compile time: the filter's arithmetic then runs on the
// build's own floating-point unit (x87 included).
double opaque(double value) {
    volatile double hidden = value;
    return hidden;
}

template <std::size_t N>
std::array<double, N> opaque(const std::array<double, N>& values) {
    std::array<double, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        result[i] = opaque(values[i]);
    }
    return result;
}

// Three taps and mu = 1 keep every number an integer, so the expected state
// after each step can be worked out on paper:
//   step 1: X = [1 0 0], Y = 0,             E = 2,   W = [2 0 0]
//   step 2: X = [2 1 0], Y = 2*2 = 4,       E = -3,  W = [2-6, 0-3, 0]
//   step 3: X = [1 2 1], Y = -4 - 6 + 0,    E = 10,  W = [-4+10, -3+20, 0+10]
TEST(FilterStep, HandCheckedThreeTapCase) {
    struct Case {
        double input, D, Y, E;
        std::array<double, 3> W_after, X_after;
    };
    const Case cases[] = {
        {1, 2, 0, 2, {2, 0, 0}, {1, 1, 0}},
        {2, 1, 4, -3, {-4, -3, 0}, {2, 2, 1}},
        {1, 0, -10, 10, {6, 17, 10}, {1, 1, 2}},
    };
    Filter<3> filter(opaque(1.0));
    int step = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(step++);
        const auto [Y, E] = filter.step(opaque(c.input), opaque(c.D));
        EXPECT_EQ(Y, c.Y);
        EXPECT_EQ(E, c.E);
        EXPECT_EQ(filter.W, c.W_after);
        EXPECT_EQ(filter.X, c.X_after);
    }
}

TEST(FilterStep, ZeroDelayLineLeavesWeightsUnchanged) {
    for (const double D : {2.0, -7.5, 1e300}) {
        SCOPED_TRACE(D);
        Filter<4> filter(opaque(0.5));
        filter.W = opaque(std::array<double, 4>{1.0, -2.0, 3.0, 0.25});
        const auto [Y, E] = filter.step(opaque(0.0), opaque(D));
        EXPECT_EQ(Y, 0.0);
        EXPECT_EQ(E, D);
        EXPECT_EQ(filter.W, (std::array<double, 4>{1.0, -2.0, 3.0, 0.25}));
    }
}

// Terms 1, 1e16, -1e16: summed from I = 0 upward the 1 is absorbed by 1e16
// and Y is 0; summed the other way round Y would be 1. Y is also 1 when the
// running sum stays in an 80-bit x87 register instead of being rounded to
// double at each assignment.
TEST(FilterStep, OutputIsSummedFromTapZeroUpwardAndRoundedEachStep) {
    Filter<3> filter(opaque(0.0));
    filter.W = opaque(std::array<double, 3>{1.0, 1e16, -1e16});
    filter.X = opaque(std::array<double, 3>{0.0, 1.0, 1.0});
    EXPECT_EQ(filter.step(opaque(1.0), opaque(0.0)).Y, 0.0);
}

// With X[0] = 0.3 and E = 1.5, 0.3 * (0.01 * 1.5) rounds to the double
// nearest 0.0045, while (0.3 * 0.01) * 1.5 does not.
TEST(FilterStep, CorrectionFormsMuTimesErrorFirst) {
    Filter<2> filter(opaque(0.01));
    filter.step(opaque(0.3), opaque(1.5));
    EXPECT_EQ(filter.W[0], 0.0045);
    EXPECT_NE((opaque(0.3) * 0.01) * 1.5, 0.0045)
        << "the case no longer tells the two orders apart";
}

// The run's own scenario, driven through the filter directly.
class ScenarioFilter : public ::testing::Test {
protected:
    void run_steps(int count) {
        for (int T = 0; T < count; ++T) {
            const double a = lms::phase(T);
            filter.step(std::sin(a), std::cos(a) * lms::desired_amplitude);
        }
    }
    Filter<lms::taps> filter{lms::step_size};
};

TEST_F(ScenarioFilter, AfterSecondSampleOnlyFirstWeightHasMoved) {
    run_steps(2);
    EXPECT_NEAR(filter.W[0], 0.01, 1e-7);
    EXPECT_EQ(filter.X[0], filter.X[1]);
    EXPECT_NEAR(filter.X[0], 0.7071068, 1e-7);
    for (int I = 1; I < lms::taps; ++I) {
        EXPECT_EQ(filter.W[I], 0.0) << "W[" << I << "]";
    }
    for (int I = 2; I < lms::taps; ++I) {
        EXPECT_EQ(filter.X[I], 0.0) << "X[" << I << "]";
    }
}

TEST_F(ScenarioFilter, FinalWeightsAfterFortySamples) {
    run_steps(lms::sample_count);
    const struct {
        int I;
        double W;
    } expected[] = {
        {0, 0.002528},
        {1, -0.167234},
        {2, -0.229032},
        {21, 0.046178},
    };
    for (const auto& e : expected) {
        EXPECT_NEAR(filter.W[e.I], e.W, 5e-7) << "W[" << e.I << "]";
    }
}

}  // namespace
