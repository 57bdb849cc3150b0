// Number fields: the program's own exact conversions of a double to text.
//
// Contract: format_general writes the bytes that C's printf writes for
// "%*.*g", and format_fixed the bytes of "%*.*f", for every double and for
// precisions 0 to 17 (a negative precision means 6, as in printf; above 17 it
// is taken as 17). The digits are those of the double's exact binary value,
// rounded half to even at the last printed place, as a correctly rounding C
// library gives them; infinities and NaNs are "inf", "-inf", "nan" and "-nan".
// A field narrower than its width is right-aligned with spaces (left-aligned
// for a negative width; INT_MIN is taken as -INT_MAX): field_size(width) is
// the least number of characters the field takes. Each call writes its
// field at `out` and returns the end; nothing else is written, not even a
// terminating NUL. One call writes at most max(|width|, max_general_length or
// max_fixed_length) characters.
//
// The code is freestanding: integer arithmetic only, no library calls and no
// heap, so the digits cannot depend on the floating-point unit or the C
// library, and it builds for every target of the program, DOS included.
#pragma once

#include <climits>

namespace lms {

// The longest field without padding: "-1.2345678901234567e-308".
constexpr int max_general_length = 24;
// The longest field without padding: a sign, the 309 integer digits of the
// largest double, the point and 17 decimals.
constexpr int max_fixed_length = 328;

constexpr int field_size(int width) {
    return width >= 0 ? width : width < -INT_MAX ? INT_MAX : -width;
}

char* format_general(char* out, double value, int width, int precision);
char* format_fixed(char* out, double value, int width, int precision);

}  // namespace lms
