// The layout of the number fields, over the exact arithmetic of decimal.h:
// a %f field is N = round(|value| * 10^precision) with the point before its
// last `precision` digits; a %g field is the P digits of N = round(|value| *
// 10^(P - 1 - X)), X being the exponent %e would show, in fixed or exponent
// notation, less trailing zeros.
#include "format.h"

#include <climits>

#include "decimal.h"

// format_fixed() writes each record's value: a call a record would cost a
// run some 1,400 instructions. GCC's cross-module inliner takes it into the
// record's writer (trace.h) by itself, and refuses the attribute on a
// function not declared inline; Clang's leaves it out of line unless asked.
#if defined(__clang__)
#define LMS_INLINE_AT_CALLS [[gnu::always_inline]]
#else
#define LMS_INLINE_AT_CALLS
#endif

namespace lms {

namespace {

using decimal::Decomposed;
using decimal::Kind;
using decimal::pow10;
using decimal::put_digits;
using decimal::u64;

constexpr int max_precision = 17;

int clamp_precision(int precision) {
    if (precision < 0) {
        return 6;
    }
    return precision > max_precision ? max_precision : precision;
}

// Places a field of `length` characters in `width`: right-aligned with
// spaces before it, or left-aligned with spaces after it for a negative
// width. A width of INT_MIN, whose size no int holds, is taken as -INT_MAX:
// the widest field printf writes. Writes the spaces, sets `end` to the end
// of the whole field and returns where the `length` characters go. A field of 8 or more gets one
// 8-byte move of spaces at the end its padding is on, which is all the
// padding of most fields; what of it lies in the number, the number then
// overwrites. (A plain loop of a few spaces is what compilers make a call to
// memset of.)
char* place(char* out, int width, int length, char*& end) {
    const int size = field_size(width);
    const int spaces = size > length ? size - length : 0;
    end = out + length + spaces;
    int moved = 0;
    if (size >= 8) {
        __builtin_memcpy(width < 0 ? end - 8 : out, "        ", 8);
        moved = 8;
    }
    char* const rest = width < 0 ? out + length : out + moved;
    for (int i = 0; i < spaces - moved; ++i) {
        rest[i] = ' ';
    }
    return width < 0 ? out : out + spaces;
}

// The digits of n, `whole` of them before the point and `decimals` after
// it, backward from `end`; returns where they start.
template <typename Unsigned>
char* put_point_digits(char* end, Unsigned n, int decimals, int whole) {
    char* at = put_digits(end, n, decimals);
    if (decimals > 0) {
        *--at = '.';
    }
    at = put_digits(at, n, whole - 1);
    *--at = static_cast<char>('0' + n);  // the leading digit: all that is left of n
    return at;
}

// The digits of a %g field's exponent X: at least two, three past 99.
int digits_of_exponent(int X) { return X <= -100 || X >= 100 ? 3 : 2; }

// "e+XX" or "e-XX", X's `digits` digits, backward from `end`; returns where
// it starts.
char* put_exponent(char* end, int X, int digits) {
    decimal::u32 magnitude = static_cast<decimal::u32>(X < 0 ? -X : X);
    char* at = put_digits(end, magnitude, digits);
    *--at = X < 0 ? '-' : '+';
    *--at = 'e';
    return at;
}

// The digits of N before the point, when its last `decimals` are after it:
// at least one.
int whole_digits(u64 N, int decimals) {
    int whole = 1;
    while (whole + decimals < 20 && N >= pow10[whole + decimals]) {
        ++whole;
    }
    return whole;
}

// The fast writer: N with its last `decimals` digits after the point and
// `whole` before it, then, in the exponent form (`exponent_digits` of 2 or
// 3, else 0), "e+XX" (X's sign and its digits), all in a field of `width`.
// The digits go straight into `out`, backward from the end of the number.
// D is the count of decimals when it is known at compile time (the values
// of a run have 6), else -1.
template <int D>
char* write_number(char* out, bool negative, u64 N, int decimals, int whole, int exponent_digits,
                   int X, int width) {
    if constexpr (D >= 0) {
        decimals = D;
    }
    const int length = (negative ? 1 : 0) + whole + (decimals > 0 ? 1 + decimals : 0) +
                       (exponent_digits > 0 ? 2 + exponent_digits : 0);
    char* end = nullptr;
    char* at = place(out, width, length, end) + length;
    if (exponent_digits > 0) {
        at = put_exponent(at, X, exponent_digits);
    }
    // (An N that fits 32 bits, as a run's do, is written in 32-bit words.)
    at = N >> 32 == 0 ? put_point_digits(at, static_cast<decimal::u32>(N), decimals, whole)
                      : put_point_digits(at, N, decimals, whole);
    if (negative) {
        *--at = '-';
    }
    return end;
}

// N less its trailing zeros after the point, of which it has `decimals`,
// and `decimals` less as many, for an N with at most `most` trailing zeros:
// by 10^8 while it can, then by 10^4, 100 and 10 at most once each, which
// takes any count of fewer than 8 in its binary digits; a quotient's
// product by the divisor tells whether what it drops is 0.
template <typename Unsigned, int most>
Unsigned drop_trailing_zeros(Unsigned N, int& decimals) {
    for (; most >= 8 && decimals >= 8 && N / 100000000 * 100000000 == N; decimals -= 8) {
        N /= 100000000;
    }
    if (decimals >= 4 && N / 10000 * 10000 == N) {
        N /= 10000;
        decimals -= 4;
    }
    if (decimals >= 2 && N / 100 * 100 == N) {
        N /= 100;
        decimals -= 2;
    }
    if (decimals >= 1 && N / 10 * 10 == N) {
        N /= 10;
        decimals -= 1;
    }
    return N;
}

// The exact layout, for a field beyond the fast writer, and for inf and
// nan: `count` characters of `text` (digits, or a word) as a number with
// `decimals` of them after the point, zeros filled in where there are fewer,
// and at least one digit before it; then `suffix_length` characters of
// `suffix` (a %g field's exponent).
char* write_text(char* out, bool negative, const char* text, int count, int decimals, int width,
                 const char* suffix = nullptr, int suffix_length = 0) {
    const int whole = count > decimals ? count - decimals : 0;
    const int length = (negative ? 1 : 0) + (whole > 0 ? whole : 1) +
                       (decimals > 0 ? 1 + decimals : 0) + suffix_length;
    char* end = nullptr;
    char* at = place(out, width, length, end);
    if (negative) {
        *at++ = '-';
    }
    if (whole == 0) {
        *at++ = '0';
    }
    for (int i = 0; i < whole; ++i) {
        *at++ = text[i];
    }
    if (decimals > 0) {
        *at++ = '.';
        for (int zeros = decimals - (count - whole); zeros > 0; --zeros) {
            *at++ = '0';
        }
        for (int i = whole; i < count; ++i) {
            *at++ = text[i];
        }
    }
    for (int i = 0; i < suffix_length; ++i) {
        *at++ = suffix[i];
    }
    return end;
}

// "inf", "-inf", "nan" or "-nan", as glibc spells them.
char* write_word(char* out, const Decomposed& parts, int width) {
    return write_text(out, parts.negative, parts.kind == Kind::nan ? "nan" : "inf", 3, 0, width);
}

// What the fast path leaves of a %f field: the digits of N in full. Out of
// line, so that the common case keeps a small frame; it takes the value
// apart again, so that the caller need keep nothing in memory for it.
[[gnu::noinline]] char* fixed_exact(char* out, double value, int width, int p) {
    const Decomposed parts = decimal::decompose(value);
    if (parts.kind == Kind::infinite || parts.kind == Kind::nan) {
        return write_word(out, parts, width);
    }
    char digits[decimal::max_digits];
    const int count = decimal::scaled_digits(parts, p, digits);
    return write_text(out, parts.negative, digits, count, p, width);
}

// The P digits of a finite, non-zero value for %g: N = round(|value| *
// 10^(P - 1 - X)) with 10^(P - 1) <= N < 10^P, and X. The estimate of X is
// exact or one low, which makes N too long; a rounding that carries N to
// 10^P moves X up and leaves N = 10^(P - 1).
u64 general_digits(const Decomposed& parts, int P, int& X) {
    X = decimal::estimate_exponent(parts);
    for (;;) {
        const u64 N = decimal::scaled(parts, P - 1 - X);
        if (N < pow10[P]) {
            return N;
        }
        ++X;
        if (N == pow10[P]) {
            return pow10[P - 1];
        }
    }
}

// %g from the text of its digits, where there is no fast path: the run then
// needs no 64-bit N, and so no 64-bit division. The same estimate of X as
// general_digits(), moved up while the digits are more than P.
char* general_text(char* out, const Decomposed& parts, int P, int width) {
    if (parts.kind == Kind::zero) {
        return write_text(out, parts.negative, "0", 1, 0, width);
    }
    char digits[decimal::max_digits];
    int X = decimal::estimate_exponent(parts);
    int count = 0;
    while ((count = decimal::scaled_digits(parts, P - 1 - X, digits)) > P) {
        ++X;
    }
    const bool exponent_form = X < -4 || X >= P;
    int decimals = exponent_form ? P - 1 : P - 1 - X;
    for (; decimals > 0 && digits[count - 1] == '0'; --decimals) {
        --count;
    }
    char exponent[5] = {};
    const int suffix = exponent_form ? 2 + digits_of_exponent(X) : 0;
    if (exponent_form) {
        put_exponent(exponent + suffix, X, suffix - 2);
    }
    return write_text(out, parts.negative, digits, count, decimals, width, exponent, suffix);
}

}  // namespace

LMS_INLINE_AT_CALLS char* format_fixed(char* out, double value, int width, int precision) {
    const int p = clamp_precision(precision);
    if (decimal::fast_path) {
        const Decomposed parts = decimal::decompose(value);
        u64 N = 0;
        if (parts.kind == Kind::zero || decimal::scaled_fast(parts, p, N)) {
            if (p == 6) {
                return write_number<6>(out, parts.negative, N, 6, whole_digits(N, 6), 0, 0, width);
            }
            return write_number<-1>(out, parts.negative, N, p, whole_digits(N, p), 0, 0, width);
        }
    }
    return fixed_exact(out, value, width, p);
}

char* format_general(char* out, double value, int width, int precision) {
    const Decomposed parts = decimal::decompose(value);
    if (parts.kind == Kind::infinite || parts.kind == Kind::nan) {
        return write_word(out, parts, width);
    }
    const int P = precision == 0 ? 1 : clamp_precision(precision);
    if (!decimal::fast_path) {
        return general_text(out, parts, P, width);
    }
    int X = 0;
    u64 N = parts.kind == Kind::zero ? 0 : general_digits(parts, P, X);
    // Fixed notation for -4 <= X < P, with P - 1 - X decimals; else the
    // exponent form, with P - 1. Trailing zeros go, and with them the point
    // when nothing follows it.
    const bool exponent_form = X < -4 || X >= P;
    int decimals = exponent_form ? P - 1 : P - 1 - X;
    // Zero shows no decimals. Any other N has P digits, and so at most P - 1
    // trailing zeros: for P up to 8 (a run's is 6), N fits 32 bits and is
    // divided in 32-bit words, with no step of 10^8.
    if (N == 0) {
        decimals = 0;
    } else if (P <= 8) {
        N = drop_trailing_zeros<decimal::u32, 7>(static_cast<decimal::u32>(N), decimals);
    } else {
        N = drop_trailing_zeros<u64, max_precision - 1>(N, decimals);
    }
    // The digits before the point: one in the exponent form, or below 1;
    // else X + 1.
    const int whole = exponent_form || X < 0 ? 1 : X + 1;
    return write_number<-1>(out, parts.negative, N, decimals, whole,
                            exponent_form ? digits_of_exponent(X) : 0, X, width);
}

}  // namespace lms
