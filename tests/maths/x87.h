// The x87's own sine and cosine, as LMS.COM computes them on DOS: fsin and
// fcos on the argument in extended precision, the result rounded to double.
#pragma once

namespace lms_test {

inline double x87_sine(double radians) {
    double result = 0;
    asm("fsin" : "=t"(result) : "0"(radians));
    return result;
}

inline double x87_cosine(double radians) {
    double result = 0;
    asm("fcos" : "=t"(result) : "0"(radians));
    return result;
}

}  // namespace lms_test
