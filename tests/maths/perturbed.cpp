// Sine and cosine for a whole run, each moved off the C library's result by
// a fixed number of units in the last place: LMS_TEST_SINE_ULPS and
// LMS_TEST_COSINE_ULPS in the environment, positive away from zero. Moving
// in units of the last place keeps an exact zero at zero, as any sine gives
// it at 0.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"

namespace {

long long ulps(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) {
        std::fprintf(stderr, "lms_perturbed_maths: %s is not set\n", name);
        std::exit(125);
    }
    return std::atoll(text);
}

// A non-zero finite double's bits count its magnitude up in ulps, whatever
// its sign.
double moved(double value, long long by) {
    if (value == 0) {
        return value;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits += static_cast<std::uint64_t>(by);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

namespace lms::platform {

double sine(double radians) {
    static const long long by = ulps("LMS_TEST_SINE_ULPS");
    return moved(std::sin(radians), by);
}

double cosine(double radians) {
    static const long long by = ulps("LMS_TEST_COSINE_ULPS");
    return moved(std::cos(radians), by);
}

}  // namespace lms::platform
