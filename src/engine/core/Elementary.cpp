#include "engine/core/Elementary.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Only + - * / and sqrt, with the exact helpers of <cmath> (fabs, floor, fmod, ldexp, ilogb), which
// every conforming libm computes to the same bits. Products and sums of two doubles are carried
// as an unevaluated pair (hi + lo) where a step would otherwise lose the last bits; that relies on
// no contraction into fused multiply-adds (-ffp-contract=off) and no fast-math.

namespace engine::math {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// std::bit_cast is missing from some targets' standard library (libc++ 14).
uint64_t BitsOf(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// A double-double: hi is the value rounded, lo what rounding left out.
struct DD {
    double hi;
    double lo;
};

DD TwoSum(double a, double b) {
    double s = a + b;
    double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Needs |a| >= |b| (or a == 0).
DD FastTwoSum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split into two halves of 26 bits each, for exact products without fused operations.
void Split(double a, double& hi, double& lo) {
    double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

DD TwoProd(double a, double b) {
    double p = a * b;
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD Add(DD a, DD b) {
    DD s = TwoSum(a.hi, b.hi);
    s.lo += a.lo + b.lo;
    return FastTwoSum(s.hi, s.lo);
}

DD Neg(DD a) { return {-a.hi, -a.lo}; }

DD Mul(DD a, double b) {
    DD p = TwoProd(a.hi, b);
    p.lo += a.lo * b;
    return FastTwoSum(p.hi, p.lo);
}

DD Mul(DD a, DD b) {
    DD p = TwoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return FastTwoSum(p.hi, p.lo);
}

DD Div(DD n, DD d) {
    double q = n.hi / d.hi;
    DD p = TwoProd(q, d.hi);
    double r = ((n.hi - p.hi) - p.lo + n.lo - q * d.lo) / d.hi;
    return FastTwoSum(q, r);
}

DD Sqrt(DD a) {
    double s = std::sqrt(a.hi);
    DD sq = TwoProd(s, s);
    return FastTwoSum(s, ((a.hi - sq.hi) - sq.lo + a.lo) / (2 * s));
}

// 2^n for n in [-1022, 1023].
double Pow2(int n) { return FromBits(static_cast<uint64_t>(n + 1023) << 52); }

// m * 2^k with one rounding at most, also where the result is subnormal or overflows.
double Scale(double m, int k) {
    if (k > 1023) return m * Pow2(1023) * Pow2(k - 1023);
    if (k < -1021) return m * Pow2(k + 1000) * Pow2(-1000);
    return m * Pow2(k);
}

constexpr DD PIO2{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DD PI{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DD LN2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double PIO4 = 0x1.921fb54442d18p-1;
constexpr double INV_PIO2 = 0x1.45f306dc9c883p-1;
constexpr double INV_LN2 = 0x1.71547652b82fep+0;
constexpr double SQRT2 = 0x1.6a09e667f3bcdp+0;
// pi/2 in pieces of 33, 33, 29 and 53 bits: k times each of the first three is exact for k < 2^20.
constexpr double PIO2_1 = 0x1.921fb544p+0;
constexpr double PIO2_2 = 0x1.0b4611a6p-34;
constexpr double PIO2_3 = 0x1.3198a2ep-69;
constexpr double PIO2_4 = 0x1.b839a252049c1p-104;
constexpr double MEDIUM = 0x1p20 * PIO2_1;
// ln 2 in 40 bits, so that k * LN2_HI is exact for every exponent, and the rest.
constexpr double LN2_HI = 0x1.62e42fefa4p-1;
constexpr double LN2_LO = -0x1.8432a1b0e2634p-43;

// 1/n!, the Taylor coefficients of sin, cos and exp.
constexpr double F2 = 0x1.0000000000000p-1, F3 = 0x1.5555555555555p-3, F4 = 0x1.5555555555555p-5,
                 F5 = 0x1.1111111111111p-7, F6 = 0x1.6c16c16c16c17p-10, F7 = 0x1.a01a01a01a01ap-13,
                 F8 = 0x1.a01a01a01a01ap-16, F9 = 0x1.71de3a556c734p-19, F10 = 0x1.27e4fb7789f5cp-22,
                 F11 = 0x1.ae64567f544e4p-26, F12 = 0x1.1eed8eff8d898p-29, F13 = 0x1.6124613a86d09p-33,
                 F14 = 0x1.93974a8c07c9dp-37, F15 = 0x1.ae7f3e733b81fp-41, F16 = 0x1.ae7f3e733b81fp-45,
                 F17 = 0x1.952c77030ad4ap-49, F18 = 0x1.6827863b97d97p-53, F19 = 0x1.2f49b46814157p-57,
                 F20 = 0x1.e542ba4020225p-62;
// 1/n for odd n, the coefficients of atan and atanh.
constexpr double R3 = 0x1.5555555555555p-2, R5 = 0x1.999999999999ap-3, R7 = 0x1.2492492492492p-3,
                 R9 = 0x1.c71c71c71c71cp-4, R11 = 0x1.745d1745d1746p-4, R13 = 0x1.3b13b13b13b14p-4,
                 R15 = 0x1.1111111111111p-4, R17 = 0x1.e1e1e1e1e1e1ep-5, R19 = 0x1.af286bca1af28p-5,
                 R21 = 0x1.8618618618618p-5, R23 = 0x1.642c8590b2164p-5, R25 = 0x1.47ae147ae147bp-5,
                 R27 = 0x1.2f684bda12f68p-5, R29 = 0x1.1a7b9611a7b96p-5;
constexpr DD THIRD{0x1.5555555555555p-2, 0x1.5555555555555p-56};
constexpr DD FIFTH{0x1.999999999999ap-3, -0x1.999999999999ap-57};
// atan(k/8) for k = 0..8.
constexpr DD ATAN_EIGHTHS[9] = {
    {0, 0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};
// The binary digits of 2/pi, 32 to a word, for reducing huge arguments.
constexpr uint32_t TWO_OVER_PI[40] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d};

// 64 digits of 2/pi from digit `first` on (digit 1 is worth 1/2).
uint64_t TwoOverPiBits(int first) {
    int index = (first - 1) / 32, offset = (first - 1) % 32;
    uint64_t high = (static_cast<uint64_t>(TWO_OVER_PI[index]) << 32) | TWO_OVER_PI[index + 1];
    uint64_t low = TWO_OVER_PI[index + 2];
    return offset == 0 ? high : (high << offset) | (low >> (32 - offset));
}

// The full 128-bit product of two 64-bit integers, from 32-bit halves (no 128-bit type on every target).
void MulWide(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
    uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    low = (middle << 32) | (p00 & 0xffffffffu);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

// 64 bits of a 256-bit number (four limbs, lowest first) from bit `pos` up.
uint64_t Bits(const uint64_t (&limbs)[5], int pos) {
    int index = pos / 64, offset = pos % 64;
    return offset == 0 ? limbs[index] : (limbs[index] >> offset) | (limbs[index + 1] << (64 - offset));
}

// x = q * pi/2 + r for |x| >= MEDIUM: x times 2/pi, worked out exactly with integers on a window
// of 192 digits of 2/pi (the digits before it only add multiples of 4 to the quotient).
int ReduceHuge(double x, DD& r) {
    uint64_t bits = BitsOf(std::fabs(x));
    int e = static_cast<int>(bits >> 52) - 1075;  // |x| = m * 2^e
    uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    int first = e - 1 > 1 ? e - 1 : 1;
    int point = first + 191 - e;  // the binary point of m * window
    uint64_t w0 = TwoOverPiBits(first), w1 = TwoOverPiBits(first + 64), w2 = TwoOverPiBits(first + 128);
    uint64_t h0, l0, h1, l1, h2, l2;
    MulWide(m, w0, h0, l0);
    MulWide(m, w1, h1, l1);
    MulWide(m, w2, h2, l2);
    uint64_t limbs[5] = {l2, h2 + l1, 0, 0, 0};
    uint64_t carry = limbs[1] < h2 ? 1 : 0;
    limbs[2] = h1 + l0;
    uint64_t carry2 = limbs[2] < h1 ? 1 : 0;
    limbs[2] += carry;
    carry2 += limbs[2] < carry ? 1 : 0;
    limbs[3] = h0 + carry2;
    int q = static_cast<int>(Bits(limbs, point) & 3);
    uint64_t fracHigh = Bits(limbs, point - 64), fracLow = Bits(limbs, point - 128);
    bool negative = (fracHigh >> 63) != 0;
    if (negative) {
        // Nearer the next multiple: r = fraction - 1.
        q += 1;
        fracLow = ~fracLow + 1;
        fracHigh = ~fracHigh + (fracLow == 0 ? 1 : 0);
    }
    DD f = TwoSum(static_cast<double>(fracHigh >> 32) * 0x1p-32,
                  static_cast<double>(fracHigh & 0xffffffffu) * 0x1p-64);
    f = Add(f, {static_cast<double>(fracLow >> 32) * 0x1p-96, 0});
    f = Add(f, {static_cast<double>(fracLow & 0xffffffffu) * 0x1p-128, 0});
    r = Mul(f, PIO2);
    if (negative) r = Neg(r);
    if (x < 0) {
        r = Neg(r);
        q = -q;
    }
    return q & 3;
}

// x = q * pi/2 + r with |r| <= pi/4 (a hair more), r as a pair; returns q mod 4.
int ReduceHalfPi(double x, DD& r) {
    double ax = std::fabs(x);
    if (ax <= PIO4) {
        r = {x, 0};
        return 0;
    }
    if (ax >= MEDIUM) return ReduceHuge(x, r);
    double k = std::floor(x * INV_PIO2 + 0.5);
    double t = x - k * PIO2_1;  // exact
    DD s = TwoSum(t, -(k * PIO2_2));
    DD u = TwoSum(s.hi, -(k * PIO2_3));
    u.lo += s.lo - k * PIO2_4;
    r = FastTwoSum(u.hi, u.lo);
    return static_cast<int>(static_cast<int64_t>(k) & 3);
}

// sin(r) for |r| <= pi/4; sin(hi + lo) = sin(hi) + lo cos(hi).
DD SinKernel(DD r) {
    double z = r.hi * r.hi;
    double p = z * (-F3 + z * (F5 + z * (-F7 + z * (F9 + z * (-F11 + z * (F13 + z * (-F15 + z * (F17 + z * -F19))))))));
    return FastTwoSum(r.hi, r.hi * p + r.lo * (1 - 0.5 * z));
}

// cos(r) for |r| <= pi/4; cos(hi + lo) = cos(hi) - lo sin(hi). 1 - r^2/2 is kept exact.
DD CosKernel(DD r) {
    DD z = TwoProd(r.hi, r.hi);
    double half = 0.5 * z.hi;
    double w = 1 - half;
    double tail = ((1 - w) - half) - 0.5 * z.lo;
    double zz = z.hi;
    double q = zz * zz * (F4 + zz * (-F6 + zz * (F8 + zz * (-F10 + zz * (F12 + zz * (-F14 + zz * (F16 + zz * (-F18 + zz * F20))))))));
    return FastTwoSum(w, tail + (q - r.hi * r.lo));
}

// atan(v) for 0 <= v <= 1 (a hair more): atan(k/8) + atan((v - k/8) / (1 + v k/8)) with k the
// nearest eighth, which leaves |t| <= 1/16 for the series.
DD AtanUnit(DD v) {
    int k = static_cast<int>(std::floor(v.hi * 8 + 0.5));
    if (k > 8) k = 8;
    DD t = v;
    if (k > 0) {
        double c = k * 0.125;
        DD num{v.hi - c, v.lo};  // exact: v is within a factor 2 of c
        DD prod = TwoProd(v.hi, c);
        prod.lo += v.lo * c;
        DD den = TwoSum(1, prod.hi);
        den.lo += prod.lo;
        t = Div(num, FastTwoSum(den.hi, den.lo));
    }
    double z = t.hi * t.hi;
    double p = t.hi * z * (-R3 + z * (R5 + z * (-R7 + z * (R9 + z * (-R11 + z * (R13 + z * (-R15 + z * R17)))))));
    double tail = t.lo * (1 - z) + p;
    if (k == 0) return FastTwoSum(t.hi, tail);
    DD s = TwoSum(ATAN_EIGHTHS[k].hi, t.hi);
    s.lo += ATAN_EIGHTHS[k].lo + tail;
    return FastTwoSum(s.hi, s.lo);
}

// atan(v) for v >= 0, with atan(v) = pi/2 - atan(1/v) above 1.
DD AtanPositive(DD v) {
    if (v.hi <= 1) return AtanUnit(v);
    if (v.hi > 0x1p60) return FastTwoSum(PIO2.hi, PIO2.lo - 1 / v.hi);
    return Add(PIO2, Neg(AtanUnit(Div({1, 0}, v))));
}

// sqrt(1 - x^2) for 0 <= x <= 1, with 1 - x^2 kept exact.
DD SqrtOneMinusSquare(double x) {
    DD square = TwoProd(x, x);
    DD d = TwoSum(1, -square.hi);
    d.lo -= square.lo;
    return Sqrt(FastTwoSum(d.hi, d.lo));
}

// exp(hi + lo): hi + lo = k ln 2 + r with |r| <= ln2 / 2, then the series of exp(r) and 2^k.
double ExpPair(double hi, double lo) {
    if (hi != hi) return hi;
    if (hi > 709.8) return INF;
    if (hi < -745.2) return 0;
    if (std::fabs(hi) < 0x1p-54) return 1 + hi;
    double k = std::floor(hi * INV_LN2 + 0.5);
    DD r = TwoSum(hi - k * LN2_HI, lo - k * LN2_LO);
    double z = r.hi;
    double p = z * z * (F2 + z * (F3 + z * (F4 + z * (F5 + z * (F6 + z * (F7 + z * (F8 + z * (F9 + z * (F10 + z * (F11 + z * (F12 + z * (F13 + z * F14))))))))))));
    double tail = p + (r.lo + r.lo * z);
    DD one = FastTwoSum(1, z);
    return Scale(one.hi + (one.lo + tail), static_cast<int>(k));
}

// log(x) as a pair, for finite x > 0: x = 2^e m with m in [sqrt(1/2), sqrt(2)), and
// log(m) = 2 atanh(s) with s = (m - 1) / (m + 1), the series kept in pairs where it matters.
DD LogPair(double x) {
    int e = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        e = -54;
    }
    uint64_t bits = BitsOf(x);
    e += static_cast<int>(bits >> 52) - 1023;
    double m = FromBits((bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52));
    if (m > SQRT2) {
        m *= 0.5;
        e += 1;
    }
    double f = m - 1;  // exact
    DD s = Div({f, 0}, TwoSum(2, f));
    DD z = Mul(s, s);
    double zh = z.hi;
    double rest = R7 + zh * (R9 + zh * (R11 + zh * (R13 + zh * (R15 + zh * (R17 + zh * (R19 + zh * (R21 + zh * (R23 + zh * (R25 + zh * (R27 + zh * R29))))))))));
    DD series = Add(FIFTH, Mul(z, rest));
    series = Mul(z, Add(THIRD, Mul(z, series)));
    DD twice{2 * s.hi, 2 * s.lo};
    DD result = Add(twice, Mul(twice, series));
    if (e != 0) result = Add(Mul(LN2, static_cast<double>(e)), result);
    return result;
}

bool IsInteger(double y) { return std::floor(y) == y; }

bool IsOddInteger(double y) { return IsInteger(y) && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0; }

}  // namespace

double Sin(double x) {
    if (!(std::fabs(x) < INF)) return x - x;
    if (std::fabs(x) < 0x1p-26) return x;
    DD r;
    switch (ReduceHalfPi(x, r)) {
        case 0: return SinKernel(r).hi;
        case 1: return CosKernel(r).hi;
        case 2: return -SinKernel(r).hi;
        default: return -CosKernel(r).hi;
    }
}

double Cos(double x) {
    if (!(std::fabs(x) < INF)) return x - x;
    if (std::fabs(x) < 0x1p-27) return 1;
    DD r;
    switch (ReduceHalfPi(x, r)) {
        case 0: return CosKernel(r).hi;
        case 1: return -SinKernel(r).hi;
        case 2: return -CosKernel(r).hi;
        default: return SinKernel(r).hi;
    }
}

double Tan(double x) {
    if (!(std::fabs(x) < INF)) return x - x;
    if (std::fabs(x) < 0x1p-27) return x;
    DD r;
    int q = ReduceHalfPi(x, r);
    DD s = SinKernel(r), c = CosKernel(r);
    return (q & 1) == 0 ? Div(s, c).hi : -Div(c, s).hi;
}

double Atan(double x) {
    if (x != x) return x + x;
    double ax = std::fabs(x);
    if (ax < 0x1p-27) return x;
    double a = ax == INF ? PIO2.hi : AtanPositive({ax, 0}).hi;
    return x < 0 ? -a : a;
}

double Atan2(double y, double x) {
    if (x != x || y != y) return x + y;
    bool yNegative = std::signbit(y);
    auto sign = [yNegative](double a) { return yNegative ? -a : a; };
    if (y == 0) return std::signbit(x) ? sign(PI.hi) : y;
    if (x == 0) return sign(PIO2.hi);
    double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == INF) {
        if (ay == INF) return sign(x > 0 ? PIO4 : Add(PI, {-PIO4, -0.5 * PIO2.lo}).hi);
        return x > 0 ? sign(0.0) : sign(PI.hi);
    }
    if (ay == INF) return sign(PIO2.hi);
    int gap = std::ilogb(ay) - std::ilogb(ax);
    DD a;
    if (gap > 60) {
        a = {PIO2.hi, PIO2.lo};
    } else if (gap < -60) {
        if (x > 0) return sign(ay / ax);
        return sign(PI.hi);
    } else {
        // Scaled to near 1 (exactly, by a power of two) so the pair arithmetic neither overflows nor underflows.
        int e = std::ilogb(ax);
        a = AtanPositive(Div({std::ldexp(ay, -e), 0}, {std::ldexp(ax, -e), 0}));
    }
    if (x < 0) a = Add(PI, Neg(a));
    return sign(a.hi);
}

double Asin(double x) {
    if (x != x) return x + x;
    double ax = std::fabs(x);
    if (ax > 1) return NOT_A_NUMBER;
    if (ax < 0x1p-27) return x;
    double a = ax == 1 ? PIO2.hi : AtanPositive(Div({ax, 0}, SqrtOneMinusSquare(ax))).hi;
    return x < 0 ? -a : a;
}

double Acos(double x) {
    if (x != x) return x + x;
    double ax = std::fabs(x);
    if (ax > 1) return NOT_A_NUMBER;
    if (x == 1) return 0;
    if (x == -1) return PI.hi;
    if (ax < 0x1p-60) return PIO2.hi + (PIO2.lo - x);
    DD a = AtanPositive(Div(SqrtOneMinusSquare(ax), {ax, 0}));
    if (x < 0) a = Add(PI, Neg(a));
    return a.hi;
}

double Exp(double x) { return ExpPair(x, 0); }

double Log(double x) {
    if (x != x) return x + x;
    if (x < 0) return NOT_A_NUMBER;
    if (x == 0) return -INF;
    if (x == INF) return x;
    return LogPair(x).hi;
}

double Pow(double x, double y) {
    if (y == 0 || x == 1) return 1;
    if (x != x || y != y) return x + y;
    double ax = std::fabs(x);
    if (std::fabs(y) == INF) {
        if (ax == 1) return 1;
        return (ax > 1) == (y > 0) ? INF : 0.0;
    }
    bool odd = IsOddInteger(y);
    if (x == 0) {
        if (y < 0) return odd ? 1 / x : INF;
        return odd ? x : 0.0;
    }
    if (ax == INF) {
        double magnitude = y > 0 ? INF : 0.0;
        return x < 0 && odd ? -magnitude : magnitude;
    }
    double sign = 1;
    if (x < 0) {
        if (!IsInteger(y)) return NOT_A_NUMBER;
        if (odd) sign = -1;
    }
    // |log x| >= 2^-53 for x != 1, so beyond 2^64 the result is 0 or infinite.
    if (ax == 1) return sign;
    if (std::fabs(y) > 0x1p64) return sign * ((ax > 1) == (y > 0) ? INF : 0.0);
    DD l = LogPair(ax);
    DD z = TwoProd(y, l.hi);
    z.lo += y * l.lo;
    z = FastTwoSum(z.hi, z.lo);
    return sign * ExpPair(z.hi, z.lo);
}

// The float functions round the double ones once.
float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
float Atan(float x) { return static_cast<float>(Atan(static_cast<double>(x))); }
float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }
float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }
float Log(float x) { return static_cast<float>(Log(static_cast<double>(x))); }
float Pow(float x, float y) { return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y))); }

}  // namespace engine::math

extern "C" {
float blastback_sinf(float x) { return engine::math::Sin(x); }
float blastback_cosf(float x) { return engine::math::Cos(x); }
float blastback_tanf(float x) { return engine::math::Tan(x); }
float blastback_asinf(float x) { return engine::math::Asin(x); }
float blastback_acosf(float x) { return engine::math::Acos(x); }
float blastback_atanf(float x) { return engine::math::Atan(x); }
float blastback_atan2f(float y, float x) { return engine::math::Atan2(y, x); }
float blastback_expf(float x) { return engine::math::Exp(x); }
float blastback_logf(float x) { return engine::math::Log(x); }
float blastback_powf(float x, float y) { return engine::math::Pow(x, y); }
double blastback_sin(double x) { return engine::math::Sin(x); }
double blastback_cos(double x) { return engine::math::Cos(x); }
double blastback_tan(double x) { return engine::math::Tan(x); }
double blastback_asin(double x) { return engine::math::Asin(x); }
double blastback_acos(double x) { return engine::math::Acos(x); }
double blastback_atan(double x) { return engine::math::Atan(x); }
double blastback_atan2(double y, double x) { return engine::math::Atan2(y, x); }
double blastback_exp(double x) { return engine::math::Exp(x); }
double blastback_log(double x) { return engine::math::Log(x); }
double blastback_pow(double x, double y) { return engine::math::Pow(x, y); }
}
