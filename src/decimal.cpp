// The exact path: N = round(m * 2^e2 * 10^k) with a big integer, for every
// case that the 64-bit fast path leaves.
#include "decimal.h"

namespace lms::decimal {

constexpr u64 pow10[20] = {1ull,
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

namespace {

// An unsigned integer of up to big_words 32-bit words, least significant
// first. The largest number built is the largest double times 10^17 and one
// guard bit, under 2^1082, which takes 34 words.
constexpr int big_words = 36;
struct Big {
    u32 w[big_words];
    int n;  // words in use; w[n - 1] is not zero
};

void trim(Big& b) {
    while (b.n > 0 && b.w[b.n - 1] == 0) {
        --b.n;
    }
}

void multiply(Big& b, u32 factor) {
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

// Divides by d, below 2^16, and returns the remainder: a word's halves in
// turn, so that every division is of 32 bits by 32 (one instruction even
// for a 16-bit x86, which has no 64-bit division of its own).
u32 divide(Big& b, u32 d) {
    u32 remainder = 0;
    for (int i = b.n - 1; i >= 0; --i) {
        const u32 high = (remainder << 16) | (b.w[i] >> 16);
        const u32 low = ((high % d) << 16) | (b.w[i] & 0xffff);
        b.w[i] = (high / d) << 16 | (low / d);
        remainder = low % d;
    }
    trim(b);
    return remainder;
}

constexpr u32 pow5[14] = {1,     5,      25,      125,     625,      3125,      15625,
                          78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};

void multiply_pow5(Big& b, int k) {
    for (; k > 0; k -= 13) {
        multiply(b, pow5[k < 13 ? k : 13]);
    }
}

// Divides by 5^k, rounding down, at most 5^6 (below 2^16) at a time; true
// when that left a remainder.
bool divide_pow5(Big& b, int k) {
    bool inexact = false;
    for (; k > 0; k -= 6) {
        inexact = divide(b, pow5[k < 6 ? k : 6]) != 0 || inexact;
    }
    return inexact;
}

void shift_left(Big& b, int bits) {
    const int words = bits / 32;
    const int r = bits % 32;
    u32 carry = 0;
    for (int i = 0; i < b.n; ++i) {
        const u32 word = b.w[i];
        b.w[i] = r != 0 ? (word << r) | carry : word;
        carry = r != 0 ? word >> (32 - r) : 0;
    }
    if (carry != 0) {
        b.w[b.n++] = carry;
    }
    for (int i = b.n - 1; i >= 0; --i) {
        b.w[i + words] = b.w[i];
    }
    for (int i = 0; i < words; ++i) {
        b.w[i] = 0;
    }
    b.n += b.n > 0 ? words : 0;
}

bool bit(const Big& b, int i) { return i / 32 < b.n && ((b.w[i / 32] >> (i % 32)) & 1) != 0; }

// Divides by 2^bits (at least 1) and rounds the quotient half to even. The
// value divided may also carry a fraction below its last bit, which makes
// it more than a half when it sits exactly on one: `inexact` says so.
void shift_right_rounded(Big& b, int bits, bool inexact) {
    const int half = bits - 1;  // the bit worth one half of the last kept place
    const bool half_set = bit(b, half);
    bool below = inexact;  // anything under the half bit
    for (int i = 0; i < half / 32 && i < b.n && !below; ++i) {
        below = b.w[i] != 0;
    }
    if (!below && half / 32 < b.n) {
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
        trim(b);
    }
    if (half_set && (below || (b.n > 0 && (b.w[0] & 1) != 0))) {
        int i = 0;
        while (i < b.n && ++b.w[i] == 0) {
            ++i;
        }
        if (i == b.n) {
            b.w[b.n++] = 1;
        }
    }
}

// N = round(m * 2^e2 * 10^k) = round(m * 5^k * 2^(e2 + k)), with one
// rounding at the end: a division by a power of two, which a division by a
// power of five before it only tells whether it left a remainder.
void scale(const Decomposed& parts, int k, Big& b) {
    b.n = 0;
    for (u64 m = parts.m; m != 0; m >>= 32) {
        b.w[b.n++] = static_cast<u32>(m);
    }
    int s = parts.e2 + k;
    if (s >= 0) {
        // No fraction so far: one guard bit under the units leaves a last
        // division by 2 that rounds what a division by 5^-k leaves.
        shift_left(b, s + 1);
        s = -1;
    }
    bool inexact = false;
    if (k > 0) {
        multiply_pow5(b, k);
    } else if (k < 0) {
        inexact = divide_pow5(b, -k);
    }
    shift_right_rounded(b, -s, inexact);
}

}  // namespace

u64 scaled_exact(const Decomposed& parts, int k) {
    Big b;
    scale(parts, k, b);
    u64 N = 0;
    for (int i = b.n - 1; i >= 0; --i) {
        N = N << 32 | b.w[i];
    }
    return N;
}

int scaled_digits(const Decomposed& parts, int k, char* digits) {
    if (parts.kind == Kind::zero) {
        return 0;
    }
    Big b;
    scale(parts, k, b);
    // Base 10^4 (below 2^16, as divide() takes), least significant first,
    // then written backward from the end.
    u32 chunks[(max_digits + 3) / 4];
    int count = 0;
    while (b.n > 0) {
        chunks[count++] = divide(b, 10000);
    }
    if (count == 0) {
        return 0;
    }
    u32 top = chunks[count - 1];
    int top_digits = 1;
    for (u32 rest = top / 10; rest != 0; rest /= 10) {
        ++top_digits;
    }
    const int length = 4 * (count - 1) + top_digits;
    char* end = digits + length;
    for (int c = 0; c < count - 1; ++c) {
        end = put_digits(end, chunks[c], 4);
    }
    put_digits(end, top, top_digits);
    return length;
}

}  // namespace lms::decimal
