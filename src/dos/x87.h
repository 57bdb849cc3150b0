// Sine and cosine by the x87's own instructions, as LMS.COM computes them:
// fsin and fcos on the argument in extended precision, the result rounded
// to double as it is stored. Their argument is in radians; the run's stay
// well inside their range (|x| < 2^63). The host's tests use these same
// functions on an x86 host, to prove the traces with the x87's values.
#pragma once

namespace lms::x87 {

inline double sine(double radians) {
    double result = 0;
    asm("fsin" : "=t"(result) : "0"(radians));
    return result;
}

inline double cosine(double radians) {
    double result = 0;
    asm("fcos" : "=t"(result) : "0"(radians));
    return result;
}

}  // namespace lms::x87
