// The module's sine and cosine are the C library's (musl's). Its reduction
// of an argument by multiples of pi/2 is exact by itself up to about
// 2^20 * pi/2, and hands larger arguments to __rem_pio2_large, a
// multi-precision reduction with its table of 2/pi, a quarter of the
// module. A run's phases stay below 31 (a = pi * T / 4 for T up to 39), so
// that reduction is never reached: this stand-in takes its name in the
// link, which then leaves the C library's out, and ends the program should
// it ever be called, so that no value it did not compute reaches a file.
// (Kept as used: its only caller is in the C library's compiled code, which
// the link-time optimiser does not see.)
extern "C" [[gnu::used]] int __rem_pio2_large(double*, double*, int, int, int) { __builtin_trap(); }
