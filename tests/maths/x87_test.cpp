// The x87 run's sine is not the C library's: without a difference the x87
// trace test would prove nothing.
#include "dos/x87.h"

#include <gtest/gtest.h>

#include <cmath>

#include "simulation.h"

namespace {

TEST(X87Maths, FsinAndFcosDifferFromTheCLibraryAtSomePhasesOfARun) {
    int differ = 0;
    for (int T = 0; T < lms::sample_count; ++T) {
        const double a = lms::phase(T);
        differ += lms::x87::sine(a) != std::sin(a);
        differ += lms::x87::cosine(a) != std::cos(a);
    }
    EXPECT_GT(differ, 0) << "this FPU's fsin and fcos equal the C library's at every phase";
}

}  // namespace
