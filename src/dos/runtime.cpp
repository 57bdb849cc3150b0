// What the compiler may call on its own in freestanding 16-bit code: the
// memory functions, and 64-bit unsigned division, which i386 has no
// instruction for. libgcc's versions are 32-bit protected-mode code and do
// not run in real mode, so these are built with the program.
extern "C" {

void* memcpy(void* to, const void* from, __SIZE_TYPE__ size) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    while (size-- > 0) {
        *out++ = *in++;
    }
    return to;
}

void* memmove(void* to, const void* from, __SIZE_TYPE__ size) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    if (out < in) {
        while (size-- > 0) {
            *out++ = *in++;
        }
    } else {
        while (size-- > 0) {
            out[size] = in[size];
        }
    }
    return to;
}

void* memset(void* to, int value, __SIZE_TYPE__ size) {
    auto* out = static_cast<unsigned char*>(to);
    while (size-- > 0) {
        *out++ = static_cast<unsigned char>(value);
    }
    return to;
}

// Shift-and-subtract long division, one quotient bit a step. The other two
// entry points share it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the compiler calls
unsigned long long __udivmoddi4(unsigned long long n, unsigned long long d,
                                unsigned long long* remainder) {
    unsigned long long q = 0;
    unsigned long long r = 0;
    for (int bit = 63; bit >= 0; --bit) {
        r = (r << 1) | ((n >> bit) & 1);
        if (r >= d) {
            r -= d;
            q |= 1ULL << bit;
        }
    }
    if (remainder != nullptr) {
        *remainder = r;
    }
    return q;
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the compiler calls
unsigned long long __udivdi3(unsigned long long n, unsigned long long d) {
    return __udivmoddi4(n, d, nullptr);
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the compiler calls
unsigned long long __umoddi3(unsigned long long n, unsigned long long d) {
    unsigned long long r = 0;
    __udivmoddi4(n, d, &r);
    return r;
}
}
