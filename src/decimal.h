// Exact decimal arithmetic on doubles: what the number fields are made of.
//
// Contract: decompose() takes a double apart, value = (-1)^negative * m *
// 2^e2. For a finite or zero value and |k| <= 350, N = round(|value| * 10^k)
// is rounded half to even on the exact binary value, with integer arithmetic
// only: scaled_fast() gives it in 64-bit words for the common case and says
// whether it applied, scaled() gives any N below 2^64, and scaled_digits()
// gives the decimal digits of any N. put_digits() writes the low digits of a
// number backward; estimate_exponent() is floor(log10(|value|)) or one less.
#pragma once

#include <cstdint>

namespace lms::decimal {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
static_assert(sizeof(double) == 8, "a double must be IEEE 754 binary64");

enum class Kind { zero, finite, infinite, nan };
struct Decomposed {
    bool negative;
    Kind kind;
    int e2;
    u64 m;  // significand, below 2^53
};

inline Decomposed decompose(double value) {
    u64 bits = 0;
    __builtin_memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const u64 fraction = bits & ((u64{1} << 52) - 1);
    if (biased == 0x7ff) {
        return {negative, fraction != 0 ? Kind::nan : Kind::infinite, 0, 0};
    }
    if (biased == 0) {
        // Zero, or a subnormal: no hidden bit, the smallest exponent.
        return {negative, fraction != 0 ? Kind::finite : Kind::zero, -1074, fraction};
    }
    return {negative, Kind::finite, biased - 1075, fraction | (u64{1} << 52)};
}

// 10^0 .. 10^19, defined once, in decimal.cpp. (An inline variable would
// be a COMDAT symbol, which MinGW's linker loses track of under
// cross-module optimisation.)
extern const u64 pow10[20];

// The common case, in 64-bit words: N for 0 <= k <= 9 and -95 <= e2 <= -32
// (a normal value from 2^-43 up to below 2^21). The exact product
// m * 10^k = mid * 2^32 + low has mid below 2^51 (m < 2^53 and 10^k < 2^30),
// and N is mid shifted right, rounded by the first bit shifted out (the
// half) and whether any below it is set. A program optimised for size
// (LMS.COM, whose one segment holds code, data and stack, and lms.wasm)
// leaves it out: the exact path gives the same digits, with more work, and
// the fields are then laid out from their text (format.cpp), with no
// 64-bit N.
// (LMS_EXACT_ONLY builds it so anywhere: the tests check that path against
// printf on the host.)
#if defined(__OPTIMIZE_SIZE__) || defined(LMS_EXACT_ONLY)
constexpr bool fast_path = false;
#else
constexpr bool fast_path = true;
#endif
inline bool scaled_fast(const Decomposed& parts, int k, u64& N) {
    if (!fast_path) {
        return false;
    }
    const int s = -parts.e2;  // divide by 2^s
    // 0 <= k <= 9 and 32 <= s <= 95, each as one unsigned comparison.
    if (static_cast<unsigned>(k) > 9 || static_cast<unsigned>(s - 32) > 63) {
        return false;
    }
    const u64 t = pow10[k];
    const u64 low_product = (parts.m & 0xffffffff) * t;
    const u64 mid = (parts.m >> 32) * t + (low_product >> 32);
    const u64 low = low_product & 0xffffffff;
    const int r = s - 32;  // 0 .. 63
    N = mid >> r;
    // What the shift drops, at the top of a word, against 2^63: half a unit
    // of N. Below it, `low` breaks a tie when the shift drops bits of mid.
    const u64 rest = r == 0 ? low << 32 : mid << (64 - r);
    const bool beyond = r != 0 && low != 0;
    const u64 half = u64{1} << 63;
    if (rest > half || (rest == half && (beyond || (N & 1) != 0))) {
        ++N;
    }
    return true;
}

// The exact path, kept out of line so that the common case keeps a small
// frame.
[[gnu::noinline]] u64 scaled_exact(const Decomposed& parts, int k);

inline u64 scaled(const Decomposed& parts, int k) {
    u64 N = 0;
    if (parts.kind == Kind::zero || scaled_fast(parts, k, N)) {
        return N;
    }
    // A copy for the call, made only here: the caller's parts can then stay
    // in registers on the common path.
    const Decomposed copy = parts;
    return scaled_exact(copy, k);
}

// The longest N: the largest double times 10^17 has 326 digits.
constexpr int max_digits = 330;
int scaled_digits(const Decomposed& parts, int k, char* digits);  // their count; none for 0

inline int estimate_exponent(const Decomposed& parts) {
    // floor(b * log10(2)) for 2^b <= |value| < 2^(b+1), exact for |b| < 1200.
    // >> of a negative number is an arithmetic shift, a floor, on every
    // compiler the program is built with (and by definition from C++20).
    const int b = parts.e2 + 63 - __builtin_clzll(parts.m);
    return (b * 78913) >> 18;
}

inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes exactly `count` low digits of n backward, ending before `end`, and
// removes them from n. Returns where they start. Two digits a step: the
// divisions are most of a field's cost (and cost less in 32-bit words, when
// n fits them). A program optimised for size takes one a step, without the
// table of pairs.
#ifdef __OPTIMIZE_SIZE__
constexpr bool in_pairs = false;
#else
constexpr bool in_pairs = true;
#endif
template <typename Unsigned>
char* put_digits(char* end, Unsigned& n, int count) {
    for (; in_pairs && count >= 2; count -= 2) {
        const char* pair = digit_pairs + 2 * (n % 100);
        n /= 100;
        end -= 2;
        __builtin_memcpy(end, pair, 2);  // one 2-byte move
    }
    for (; count > 0; --count) {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return end;
}

}  // namespace lms::decimal
