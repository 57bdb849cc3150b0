// The program's own number fields against the host C library's printf, which
// rounds exactly on the systems the tests run on (glibc).
#include "format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#if defined(LMS_EXACT_ONLY)
// Built a second time (Exact.*) as LMS.COM is: every field by the exact path.
#include "decimal.h"
static_assert(!lms::decimal::fast_path, "the exact build must leave the fast path out");
#endif

namespace {

enum class Conversion { general, fixed };

std::string expected(Conversion conversion, double value, int width, int precision) {
    char text[1024];
    const int length =
        std::snprintf(text, sizeof text, conversion == Conversion::general ? "%*.*g" : "%*.*f",
                      width, precision, value);
    return std::string(text, static_cast<std::size_t>(length));
}

// The field as the program writes it, in a buffer of exactly the size that
// the header promises, between guard bytes that must stay untouched.
std::string actual(Conversion conversion, double value, int width, int precision) {
    const int limit =
        conversion == Conversion::general ? lms::max_general_length : lms::max_fixed_length;
    const int size = std::abs(width) > limit ? std::abs(width) : limit;
    std::string buffer(static_cast<std::size_t>(size) + 2, '#');
    char* const start = &buffer[1];
    char* const end = conversion == Conversion::general
                          ? lms::format_general(start, value, width, precision)
                          : lms::format_fixed(start, value, width, precision);
    EXPECT_TRUE(buffer.front() == '#' && buffer.back() == '#') << "wrote past the promised size";
    EXPECT_TRUE(end >= start && end <= start + size);
    EXPECT_TRUE(std::all_of(end, start + size, [](char c) { return c == '#'; }))
        << "wrote past the end it returned";
    return std::string(start, end);
}

void check(double value, int width, int precision) {
    for (const Conversion conversion : {Conversion::general, Conversion::fixed}) {
        ASSERT_EQ(actual(conversion, value, width, precision),
                  expected(conversion, value, width, precision))
            << (conversion == Conversion::general ? "%*.*g" : "%*.*f") << " of " << std::hexfloat
            << value << std::defaultfloat << " (" << value << ") width " << width << " precision "
            << precision;
    }
}

double from_bits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberFields, AwkwardValuesMatchPrintf) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        int width, precision;
    } cases[] = {
        // clang-format off
        // both signs of zero, and a tiny negative that rounds to zero
        {0.0, 10, 6}, {-0.0, 10, 6}, {-0.0, 0, 0}, {-1e-9, 10, 6},
        // exact ties go to the even digit; a hair either side does not tie
        {0.5, 0, 0}, {1.5, 0, 0}, {2.5, 0, 0}, {-2.5, 0, 0}, {0.125, 0, 2}, {0.375, 0, 2},
        {std::nextafter(2.5, 3.0), 0, 0}, {std::nextafter(2.5, 2.0), 0, 0},
        {2.675, 0, 2}, {1.0000005, 0, 6}, {0.0000005, 0, 6},
        // %g's exponent form rounds the decimal digits of an exact integer,
        // and a dropped half goes to the even digit there too
        {25.0, 0, 1}, {35.0, 0, 1}, {2500000.0, 0, 1}, {3500000.0, 0, 1}, {125.0, 0, 2},
        {1234567.5, 0, 7}, {4503599627370485.0, 0, 15}, {4503599627370495.0, 0, 15},
        // %g switches between fixed and exponent notation, also where rounding
        // adds a digit
        {99999.95, 10, 6}, {999999.5, 10, 6}, {999999.4, 10, 6}, {0.0001, 10, 6},
        {0.000099999995, 10, 6}, {1e-5, 10, 6}, {123456.0, 10, 6}, {1234567.0, 10, 6},
        {9.5, 0, 1}, {0.95, 0, 1}, {100.0, 0, 0}, {1e15, 0, 17}, {1e17, 0, 17},
        // two- and three-digit exponents, subnormals, the extremes of double
        {1e100, 0, 6}, {1e-100, 0, 17}, {1.5e-308, 0, 6}, {5e-324, 0, 17}, {5e-324, 0, 0},
        {2.2250738585072009e-308, 0, 17}, {std::numeric_limits<double>::max(), 0, 17},
        {std::numeric_limits<double>::max(), 0, 0}, {-std::numeric_limits<double>::max(), 400, 17},
        // widths narrower than the number, and left-aligned fields
        {-12345678.25, 10, 6}, {1.0 / 3.0, 2, 17}, {1.0 / 3.0, -12, 3}, {-7.0, -10, 6},
        // infinities and NaNs as glibc spells them
        {inf, 10, 6}, {-inf, 10, 6}, {nan, 10, 6}, {-nan, 10, 6}, {inf, -6, 0},
        // the times of a run
        {0.000125, 10, 6}, {0.00025, 10, 6}, {0.004875, 10, 6},
        // clang-format on
    };
    for (const auto& c : cases) {
        check(c.value, c.width, c.precision);
    }
}

// The width rule: the least size of a field. INT_MIN has no positive
// counterpart in an int; glibc fails such a field, and it is taken as
// -INT_MAX, a left-aligned field of INT_MAX characters.
TEST(NumberFields, AFieldTakesAtLeastTheSizeOfItsWidth) {
    const struct {
        int width, size;
    } cases[] = {
        {0, 0}, {10, 10}, {-10, 10}, {INT_MAX, INT_MAX}, {-INT_MAX, INT_MAX}, {INT_MIN, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lms::field_size(c.width), c.size) << "width " << c.width;
    }
}

// A precision outside 0 to 17: a negative one is 6, as printf takes it; a
// greater one is 17, the most that tells every double apart.
TEST(NumberFields, APrecisionOutsideItsRangeIsClamped) {
    const double value = 2.0 / 3.0;
    const struct {
        int precision, as;
    } cases[] = {{-1, 6}, {INT_MIN, 6}, {18, 17}, {40, 17}, {INT_MAX, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.precision);
        for (const Conversion conversion : {Conversion::general, Conversion::fixed}) {
            EXPECT_EQ(actual(conversion, value, 0, c.precision),
                      expected(conversion, value, 0, c.as));
        }
    }
}

TEST(NumberFields, EveryPrecisionOfAFewValuesMatchesPrintf) {
    for (const double value : {0.0, 1.0, 0.1, 2.0 / 3.0, 1234.5678, 6.02214076e23, 1.6e-19}) {
        for (int precision = 0; precision <= 17; ++precision) {
            check(value, 0, precision);
            check(-value, 10, precision);
        }
    }
}

TEST(NumberFields, SeededSweepMatchesPrintf) {
    std::mt19937_64 random(20261220);
    // Any bit pattern at all: every exponent, NaN payloads included.
    for (int i = 0; i < 100000 && !HasFailure(); ++i) {
        const double value = from_bits(random());
        const int width = static_cast<int>(random() % 79) - 39;  // -39 to 39
        const int precision = static_cast<int>(random() % 18);
        check(value, width, precision);
    }
    // The values a run writes: within +-4 at width 10 and precision 6.
    std::uniform_real_distribution<double> small(-4.0, 4.0);
    for (int i = 0; i < 60000 && !HasFailure(); ++i) {
        check(small(random), 10, 6);
    }
    // Exact integers of 2 to 15 digits that end in 5, at a precision one
    // less than their digit count: %g's exponent form, where the dropped
    // digit is exactly a half.
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const int digits = 2 + static_cast<int>(random() % 14);
        std::uint64_t scale = 1;
        for (int d = 1; d < digits; ++d) {
            scale *= 10;
        }
        const std::uint64_t n = (scale / 10 + random() % (scale - scale / 10)) * 10 + 5;
        check(static_cast<double>(n), 0, digits - 1);
    }
    // Exact halves at the last printed place: (2j + 1) / 2^(p + 1) times 10^p
    // ends in exactly .5 for %.pf, and in half of the next digit for %g,
    // from the smallest magnitudes of the 64-bit path to its largest.
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const int precision = static_cast<int>(random() % 10);
        // An odd numerator of 1 to 53 bits, which a double holds exactly.
        const int magnitude = static_cast<int>(random() % 53);
        const std::uint64_t odd = (random() >> (63 - magnitude)) | 1;
        check(std::ldexp(static_cast<double>(odd), -(precision + 1)), 0, precision);
    }
    // The times T / 8000 of long runs.
    for (int T = 0; T < 30000 && !HasFailure(); ++T) {
        check(T / 8000.0, 10, 6);
    }
}

}  // namespace
