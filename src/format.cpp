#include "format.h"

#include <cstddef>

namespace lms {

namespace {

// The common case's small steps are forced inline (GCC and Clang both honour
// the attribute): they are a handful of instructions each, and a call costs
// as much as the work.
#define LMS_INLINE inline __attribute__((always_inline))

using u32 = unsigned int;
using u64 = unsigned long long;
static_assert(sizeof(u32) == 4 && sizeof(u64) == 8, "the word types must be 32 and 64 bits");
static_assert(sizeof(double) == 8, "a double must be IEEE 754 binary64");

constexpr int max_precision = 17;

// A double taken apart: value = (-1)^negative * m * 2^e2 for finite values.
enum class Kind { zero, finite, infinite, nan };
struct Parts {
    bool negative;
    Kind kind;
    u64 m;  // significand, below 2^53
    int e2;
};

LMS_INLINE Parts decompose(double value) {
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
        return {negative, fraction != 0 ? Kind::finite : Kind::zero, fraction, -1074};
    }
    return {negative, Kind::finite, fraction | (u64{1} << 52), biased - 1075};
}

// An unsigned integer of up to big_words 32-bit words, least significant
// first. The largest number the conversions build is the largest double times
// 10^17, under 2^1081, which takes 34 words.
constexpr int big_words = 36;
struct Big {
    u32 w[big_words];
    int n;  // words in use; w[n - 1] is not zero
};

void big_set(Big& b, u64 value) {
    b.n = 0;
    while (value != 0) {
        b.w[b.n++] = static_cast<u32>(value);
        value >>= 32;
    }
}

void big_trim(Big& b) {
    while (b.n > 0 && b.w[b.n - 1] == 0) {
        --b.n;
    }
}

void big_multiply(Big& b, u32 factor) {
    u64 carry = 0;
    for (int i = 0; i < b.n; ++i) {
        const u64 product = u64{b.w[i]} * factor + carry;
        b.w[i] = static_cast<u32>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        b.w[b.n++] = static_cast<u32>(carry);
    }
}

void big_multiply_pow5(Big& b, int k) {
    constexpr u32 pow5[14] = {1,     5,      25,      125,     625,      3125,      15625,
                              78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};
    for (; k >= 13; k -= 13) {
        big_multiply(b, pow5[13]);
    }
    if (k > 0) {
        big_multiply(b, pow5[k]);
    }
}

void big_shift_left(Big& b, int bits) {
    if (b.n == 0 || bits == 0) {
        return;
    }
    const int words = bits / 32;
    const int r = bits % 32;
    if (r != 0) {
        const u32 top = b.w[b.n - 1] >> (32 - r);
        for (int i = b.n - 1; i > 0; --i) {
            b.w[i + words] = (b.w[i] << r) | (b.w[i - 1] >> (32 - r));
        }
        b.w[words] = b.w[0] << r;
        b.n += words;
        if (top != 0) {
            b.w[b.n++] = top;
        }
    } else {
        for (int i = b.n - 1; i >= 0; --i) {
            b.w[i + words] = b.w[i];
        }
        b.n += words;
    }
    for (int i = 0; i < words; ++i) {
        b.w[i] = 0;
    }
}

bool big_bit(const Big& b, int i) { return i / 32 < b.n && ((b.w[i / 32] >> (i % 32)) & 1) != 0; }

// Divides by 2^bits and rounds the quotient half to even.
void big_shift_right_rounded(Big& b, int bits) {
    if (b.n == 0 || bits == 0) {
        return;
    }
    const int half = bits - 1;  // the bit worth one half of the last kept place
    const bool half_set = big_bit(b, half);
    bool below = false;  // any set bit under the half bit
    for (int i = 0; i < half / 32 && i < b.n && !below; ++i) {
        below = b.w[i] != 0;
    }
    if (!below && half / 32 < b.n && half % 32 != 0) {
        below = (b.w[half / 32] & ((u32{1} << (half % 32)) - 1)) != 0;
    }

    const int words = bits / 32;
    const int r = bits % 32;
    if (words >= b.n) {
        b.n = 0;
    } else {
        for (int i = 0; i < b.n - words; ++i) {
            const u32 low = b.w[i + words] >> r;
            const u32 high = r != 0 && i + words + 1 < b.n ? b.w[i + words + 1] << (32 - r) : 0;
            b.w[i] = low | high;
        }
        b.n -= words;
        big_trim(b);
    }

    const bool odd = b.n > 0 && (b.w[0] & 1) != 0;
    if (half_set && (below || odd)) {
        int i = 0;
        while (i < b.n && ++b.w[i] == 0) {
            ++i;
        }
        if (i == b.n) {
            b.w[b.n++] = 1;
        }
    }
}

// The decimal digits of b, most significant first, with no leading zeros;
// returns their count (0 for zero). Destroys b.
constexpr int max_digits = 340;  // 2^1081 has 326 digits; one more for a carry
int big_to_decimal(Big& b, char* digits) {
    constexpr u32 billion = 1000000000;
    u32 chunks[(max_digits + 8) / 9];  // base 10^9, least significant first
    int count = 0;
    while (b.n > 0) {
        u32 remainder = 0;
        for (int i = b.n - 1; i >= 0; --i) {
            const u64 current = (u64{remainder} << 32) | b.w[i];
            b.w[i] = static_cast<u32>(current / billion);
            remainder = static_cast<u32>(current % billion);
        }
        big_trim(b);
        chunks[count++] = remainder;
    }
    int length = 0;
    for (int c = count - 1; c >= 0; --c) {
        char nine[9];
        u32 chunk = chunks[c];
        for (int i = 8; i >= 0; --i) {
            nine[i] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
        int first = 0;
        if (c == count - 1) {
            while (first < 8 && nine[first] == '0') {
                ++first;
            }
        }
        for (int i = first; i < 9; ++i) {
            digits[length++] = nine[i];
        }
    }
    return length;
}

// Keeps the first length - drop digits, rounded half to even by the dropped
// ones, and returns the new count. A carry out of the top digit makes the
// number one digit longer.
int round_off(char* digits, int length, int drop) {
    const int keep = length - drop;
    if (drop <= 0) {
        return length;
    }
    if (keep < 0) {
        return 0;  // below a tenth of the last kept place
    }
    const char next = digits[keep];
    bool below = false;
    for (int i = keep + 1; i < length && !below; ++i) {
        below = digits[i] != '0';
    }
    const bool odd = keep > 0 && ((digits[keep - 1] - '0') & 1) != 0;
    if (next > '5' || (next == '5' && (below || odd))) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i--] = '0';
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            for (int j = keep; j > 0; --j) {
                digits[j] = digits[j - 1];
            }
            digits[0] = '1';
            return keep + 1;
        }
    }
    return keep;
}

constexpr u64 pow10_64[20] = {1ull,
                              10ull,
                              100ull,
                              1000ull,
                              10000ull,
                              100000ull,
                              1000000ull,
                              10000000ull,
                              100000000ull,
                              1000000000ull,
                              10000000000ull,
                              100000000000ull,
                              1000000000000ull,
                              10000000000000ull,
                              100000000000000ull,
                              1000000000000000ull,
                              10000000000000000ull,
                              100000000000000000ull,
                              1000000000000000000ull,
                              10000000000000000000ull};

// The decimal digits of N, as big_to_decimal gives them.
int u64_to_decimal(u64 N, char* digits) {
    int count = 0;
    while (count < 20 && N >= pow10_64[count]) {
        ++count;
    }
    int i = count;
    for (; N >> 32 != 0; N /= 10) {
        digits[--i] = static_cast<char>('0' + N % 10);
    }
    for (u32 n = static_cast<u32>(N); i > 0; n /= 10) {
        digits[--i] = static_cast<char>('0' + n % 10);
    }
    return count;
}

// The common case of a run, in 64-bit words: N = m * 10^k * 2^e2 rounded
// half to even, for 0 <= k <= 9 and e2 <= -32 (a value below 2^21). The
// exact product m * 10^k = mid * 2^32 + low has mid below 2^51 (m < 2^53
// and 10^k < 2^30). False when the case does not apply; the general path
// then takes it.
LMS_INLINE bool small_scaled(const Parts& parts, int k, u64& N) {
    if (k < 0 || k > 9 || parts.e2 > -32) {
        return false;
    }
    const int s = -parts.e2;  // divide by 2^s
    if (s > 32 + 63) {
        return false;
    }
    const u64 t = pow10_64[k];
    const u64 high = (parts.m >> 32) * t;
    const u64 low_product = (parts.m & 0xffffffff) * t;
    const u64 mid = high + (low_product >> 32);
    const u64 low = low_product & 0xffffffff;
    bool half = false;
    bool below = false;
    if (s == 32) {
        N = mid;
        half = (low >> 31) != 0;
        below = (low & 0x7fffffff) != 0;
    } else {
        const int r = s - 32;  // 1 .. 63
        N = mid >> r;
        half = ((mid >> (r - 1)) & 1) != 0;
        below = (mid & ((u64{1} << (r - 1)) - 1)) != 0 || low != 0;
    }
    if (half && (below || (N & 1) != 0)) {
        ++N;
    }
    return true;
}

// The digits of N = |value| * 10^k rounded half to even, for a finite,
// non-zero value: most significant first, no leading zeros. Returns their
// count (0 when N is 0).
int scaled_digits(const Parts& parts, int k, char* digits) {
    u64 N = 0;
    if (small_scaled(parts, k, N)) {
        return u64_to_decimal(N, digits);
    }
    Big b;
    big_set(b, parts.m);
    if (k >= 0) {
        // m * 2^e2 * 10^k = (m * 5^k) * 2^(e2 + k): exact, then one rounding
        // of a division by a power of two.
        big_multiply_pow5(b, k);
        const int shift = parts.e2 + k;
        if (shift >= 0) {
            big_shift_left(b, shift);
        } else {
            big_shift_right_rounded(b, -shift);
        }
        return big_to_decimal(b, digits);
    }
    // A negative k only comes from a value of at least 10 (a %g field in the
    // exponent form): write out all of its digits exactly, then round away
    // the last ones in decimal.
    int drop = -k;
    if (parts.e2 >= 0) {
        big_shift_left(b, parts.e2);
    } else {
        big_multiply_pow5(b, -parts.e2);  // m * 2^e2 = m * 5^-e2 / 10^-e2
        drop += -parts.e2;
    }
    const int length = big_to_decimal(b, digits);
    return round_off(digits, length, drop);
}

bool is_power_of_ten(const char* digits, int count) {
    for (int i = 1; i < count; ++i) {
        if (digits[i] != '0') {
            return false;
        }
    }
    return count > 0 && digits[0] == '1';
}

int floor_log10_pow2(int e) {
    // floor(e * log10(2)), within one for |e| < 1100; the caller corrects it.
    // >> of a negative number is an arithmetic shift, a floor, on every
    // compiler the program is built with (and by definition from C++20).
    return (e * 78913) >> 18;
}

// The P digits of N = |value| * 10^(P - 1 - X) rounded, for a finite,
// non-zero value, with the decimal exponent X moved from its estimate (within
// one) to where N has exactly P digits. A rounding that carries to 10^P moves
// X up by one and leaves N = 10^(P - 1).
int general_digits(const Parts& parts, int P, int& X, char* digits) {
    int count = 0;
    for (int tries = 0; tries < 4; ++tries) {
        count = scaled_digits(parts, P - 1 - X, digits);
        if (count == P + 1 && is_power_of_ten(digits, count)) {
            ++X;
            return P;  // the first P digits of 10^P are those of 10^(P - 1)
        }
        if (count == P) {
            break;
        }
        X += count > P ? 1 : -1;
    }
    return count;
}

// general_digits for the common case, in 64-bit words: N itself, or false
// when small_scaled does not apply.
bool small_general(const Parts& parts, int P, int& X, u64& N) {
    for (int tries = 0; tries < 4; ++tries) {
        if (!small_scaled(parts, P - 1 - X, N)) {
            return false;
        }
        if (N >= pow10_64[P]) {
            ++X;
            if (N == pow10_64[P]) {
                N = pow10_64[P - 1];
                return true;
            }
        } else if (N < pow10_64[P - 1]) {
            --X;
        } else {
            return true;
        }
    }
    return false;
}

// Writes `count` spaces. A field's padding is a few spaces, fewer than a
// call to memset costs, and the index pattern keeps compilers from making
// the loop one.
LMS_INLINE char* put_spaces(char* at, int count) {
    static constexpr char blanks[] = "        ";
    for (int i = 0; i < count; ++i) {
        *at++ = blanks[i & 7];
    }
    return at;
}

// The padding of a right-aligned field of `width` characters, `length` of
// them the number. A field of 8 or more starts with one 8-byte move of
// spaces: whatever of it is not padding lies inside the field and is
// overwritten by the number.
LMS_INLINE char* pad_field(char* out, int width, int length) {
    int i = 0;
    if (width >= 8) {
        __builtin_memcpy(out, "        ", 8);
        i = 8;
    }
    for (; i < width - length; ++i) {
        out[i] = ' ';
    }
    return out + (width > length ? width - length : 0);
}

// The number of decimal digits of n, at least one.
LMS_INLINE int digit_count(u64 n) {
    if (n >> 32 != 0) {
        int count = 10;
        while (count < 20 && n >= pow10_64[count]) {
            ++count;
        }
        return count;
    }
    const u32 m = static_cast<u32>(n);
    if (m < 100000) {
        return m < 100 ? (m < 10 ? 1 : 2) : (m < 1000 ? 3 : m < 10000 ? 4 : 5);
    }
    return m < 10000000 ? (m < 1000000 ? 6 : 7) : (m < 100000000 ? 8 : m < 1000000000 ? 9 : 10);
}

// Writes exactly `count` low digits of n backward, ending before `at`, two at
// a time, and removes them from n. Returns the new start.
LMS_INLINE char* put_digits(char* at, u32& n, int count) {
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (; count >= 2; count -= 2) {
        const std::size_t pair = 2 * std::size_t{n % 100};
        n /= 100;
        at -= 2;
        at[0] = pairs[pair];
        at[1] = pairs[pair + 1];
    }
    if (count > 0) {
        *--at = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return at;
}

// Writes N / 10^decimals in fixed notation, padded to width, straight into
// out from its last character back: the common case's whole field in one
// pass, with no copies.
template <int decimals>
LMS_INLINE char* emit_small(char* out, bool negative, u32 n, int width);

LMS_INLINE char* emit_fixed(char* out, bool negative, u64 N, int decimals, int width) {
    if (N >> 32 == 0 && width >= 0) {
        // The common case, with the count of decimals known at compile time.
        const u32 n = static_cast<u32>(N);
        switch (decimals) {
            case 0:
                return emit_small<0>(out, negative, n, width);
            case 1:
                return emit_small<1>(out, negative, n, width);
            case 2:
                return emit_small<2>(out, negative, n, width);
            case 3:
                return emit_small<3>(out, negative, n, width);
            case 4:
                return emit_small<4>(out, negative, n, width);
            case 5:
                return emit_small<5>(out, negative, n, width);
            case 6:
                return emit_small<6>(out, negative, n, width);
            case 7:
                return emit_small<7>(out, negative, n, width);
            case 8:
                return emit_small<8>(out, negative, n, width);
            case 9:
                return emit_small<9>(out, negative, n, width);
            default:
                break;
        }
    }
    const int count = digit_count(N);
    const int whole = count > decimals ? count - decimals : 1;
    const int length = (negative ? 1 : 0) + whole + (decimals > 0 ? 1 + decimals : 0);
    const int size = width < 0 ? -width : width;
    const int spaces = size > length ? size - length : 0;
    char* at = out;
    if (width >= 0) {
        at = put_spaces(at, spaces);
    }
    char* const end = at + length;
    at = end;
    if (N >> 32 == 0) {
        u32 n = static_cast<u32>(N);
        at = put_digits(at, n, decimals);
        if (decimals > 0) {
            *--at = '.';
        }
        at = put_digits(at, n, whole);
    } else {
        for (int i = 0; i < decimals; ++i) {
            *--at = static_cast<char>('0' + N % 10);
            N /= 10;
        }
        if (decimals > 0) {
            *--at = '.';
        }
        do {
            *--at = static_cast<char>('0' + N % 10);
            N /= 10;
        } while (N != 0);
    }
    if (negative) {
        *--at = '-';
    }
    at = end;
    if (width < 0) {
        at = put_spaces(at, spaces);
    }
    return at;
}

// emit_fixed for n below 2^32, `decimals` of its digits after the point,
// right-aligned in width.
template <int decimals>
LMS_INLINE char* emit_small(char* out, bool negative, u32 n, int width) {
    const int count = digit_count(n);
    const int whole = count > decimals ? count - decimals : 1;
    const int length = (negative ? 1 : 0) + whole + (decimals > 0 ? 1 + decimals : 0);
    char* const end = pad_field(out, width, length) + length;
    char* at = put_digits(end, n, decimals);
    if (decimals > 0) {
        *--at = '.';
    }
    at = put_digits(at, n, whole - 1);
    *--at = static_cast<char>('0' + n);  // the leading digit: all that is left of n
    if (negative) {
        *--at = '-';
    }
    return end;
}

int clamp_precision(int precision) {
    if (precision < 0) {
        return 6;
    }
    return precision > max_precision ? max_precision : precision;
}

// Copies the unpadded field to out, right-aligned in width (left-aligned
// for a negative width), and returns the end.
char* pad(char* out, const char* body, int length, int width) {
    const bool left = width < 0;
    const int size = left ? -width : width;
    int spaces = size > length ? size - length : 0;
    if (!left) {
        for (; spaces > 0; --spaces) {
            *out++ = ' ';
        }
    }
    for (int i = 0; i < length; ++i) {
        *out++ = body[i];
    }
    for (; spaces > 0; --spaces) {
        *out++ = ' ';
    }
    return out;
}

// "inf", "-inf", "nan" or "-nan"; false for a zero or a finite value.
bool special(const Parts& parts, char* body, int& length) {
    if (parts.kind != Kind::infinite && parts.kind != Kind::nan) {
        return false;
    }
    const char* word = parts.kind == Kind::nan ? "nan" : "inf";
    length = 0;
    if (parts.negative) {
        body[length++] = '-';
    }
    for (int i = 0; i < 3; ++i) {
        body[length++] = word[i];
    }
    return true;
}

// Writes digits as a number with `decimals` of them after the point, at least
// one before it, padding with zeros as needed. Returns the new length.
int put_fixed(char* body, int length, const char* digits, int count, int decimals) {
    const int whole = count > decimals ? count - decimals : 0;
    if (whole == 0) {
        body[length++] = '0';
    }
    for (int i = 0; i < whole; ++i) {
        body[length++] = digits[i];
    }
    if (decimals > 0) {
        body[length++] = '.';
        for (int zeros = decimals - (count - whole); zeros > 0; --zeros) {
            body[length++] = '0';
        }
        for (int i = whole; i < count; ++i) {
            body[length++] = digits[i];
        }
    }
    return length;
}

int estimate_exponent(const Parts& parts) {
    return floor_log10_pow2(parts.e2 + 63 - __builtin_clzll(parts.m));
}

// The exact paths of both conversions, for every value that the common case
// leaves: infinities, NaNs, and values too large, too small or too precise
// for 64-bit words. They are kept out of line (GCC and Clang both honour
// noinline), so that the common case keeps a small frame.
__attribute__((noinline)) char* fixed_exact(char* out, const Parts& parts, int width, int p) {
    char body[max_fixed_length];
    int length = 0;
    if (!special(parts, body, length)) {
        char digits[max_digits];
        const int count = parts.kind == Kind::zero ? 0 : scaled_digits(parts, p, digits);
        if (parts.negative) {
            body[length++] = '-';
        }
        length = put_fixed(body, length, digits, count, p);
    }
    return pad(out, body, length, width);
}

__attribute__((noinline)) char* general_exact(char* out, const Parts& parts, int width, int P) {
    char body[max_general_length];
    int length = 0;
    if (!special(parts, body, length)) {
        // The P significant digits and the exponent X that %e would show.
        char digits[max_digits];
        int X = estimate_exponent(parts);
        int count = general_digits(parts, P, X, digits);
        if (parts.negative) {
            body[length++] = '-';
        }
        // Trailing zeros go, and the point with them when nothing follows it.
        while (count > 1 && digits[count - 1] == '0') {
            --count;
        }
        if (P > X && X >= -4) {
            // Fixed notation with P - 1 - X decimals, of which the trailing
            // zeros were dropped.
            const int decimals = count - 1 - X;
            length = put_fixed(body, length, digits, count, decimals > 0 ? decimals : 0);
            for (int zeros = -decimals; zeros > 0; --zeros) {
                body[length++] = '0';
            }
        } else {
            body[length++] = digits[0];
            if (count > 1) {
                body[length++] = '.';
                for (int i = 1; i < count; ++i) {
                    body[length++] = digits[i];
                }
            }
            body[length++] = 'e';
            body[length++] = X < 0 ? '-' : '+';
            const int magnitude = X < 0 ? -X : X;
            if (magnitude >= 100) {
                body[length++] = static_cast<char>('0' + magnitude / 100);
            }
            body[length++] = static_cast<char>('0' + magnitude / 10 % 10);
            body[length++] = static_cast<char>('0' + magnitude % 10);
        }
    }
    return pad(out, body, length, width);
}

}  // namespace

char* format_fixed(char* out, double value, int width, int precision) {
    const Parts parts = decompose(value);
    const int p = clamp_precision(precision);
    u64 N = 0;
    if (parts.kind == Kind::zero || (parts.kind == Kind::finite && small_scaled(parts, p, N))) {
        return emit_fixed(out, parts.negative, N, p, width);
    }
    return fixed_exact(out, parts, width, p);
}

char* format_general(char* out, double value, int width, int precision) {
    const Parts parts = decompose(value);
    int P = clamp_precision(precision);
    if (P == 0) {
        P = 1;
    }
    if (parts.kind == Kind::zero) {
        return emit_fixed(out, parts.negative, 0, 0, width);
    }
    if (parts.kind == Kind::finite) {
        int X = estimate_exponent(parts);
        u64 N = 0;
        if (small_general(parts, P, X, N) && P > X && X >= -4) {
            // Fixed notation with P - 1 - X decimals, less trailing zeros.
            int decimals = P - 1 - X;
            if (N >> 32 == 0) {
                u32 n = static_cast<u32>(N);
                for (; decimals >= 2 && n % 100 == 0; decimals -= 2) {
                    n /= 100;
                }
                if (decimals > 0 && n % 10 == 0) {
                    n /= 10;
                    --decimals;
                }
                N = n;
            } else {
                for (; decimals > 0 && N % 10 == 0; --decimals) {
                    N /= 10;
                }
            }
            return emit_fixed(out, parts.negative, N, decimals, width);
        }
    }
    return general_exact(out, parts, width, P);
}

}  // namespace lms
