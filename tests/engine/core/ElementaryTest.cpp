/*
 * Holds the engine's own math functions to accuracy and to exact bits. Sweeps of inputs are
 * compared with the standard library, and the error is measured in units in the last place. Tables
 * then pin exact powers and the special values of C, and a set of golden values and a running hash
 * demand identical bits on each target. A last test checks that the exported C symbols give the
 * same results as the namespace functions. The tests share only the stateless helpers at the top.
 */
#include "engine/core/Elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace m = engine::math;

// Copies the bytes, because reading a value through a pointer to another type is undefined
// behaviour. The sizes must match, which is checked at compile time.
template <typename To, typename From>
To BitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr float INF_F = std::numeric_limits<float>::infinity();

// Error of `got` in units in the last place of the double nearest `exact`.
double UlpError(double got, long double exact) {
    double nearest = static_cast<double>(exact);
    // Infinity has no last place to measure in, so it either matches exactly or counts as an
    // infinite error. Overflowing too early or too late therefore fails the test.
    if (std::isinf(nearest) || std::isinf(got)) return got == nearest ? 0 : INF;
    // This is the exponent of the last place: a double has 52 fraction bits, so for 10, which lies
    // between 2^3 and 2^4, it is 3 - 52 = -49. Subnormals all share the spacing 2^-1074, hence the
    // floor. Zero is handled apart because ilogb(0) gives no usable exponent.
    int e = nearest == 0 ? -1074 : std::max(std::ilogb(nearest) - 52, -1074);
    // The difference is taken in long double, since rounding the reference to double first would
    // hide errors of a fraction of a unit.
    return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / std::ldexp(1.0L, e));
}

// The same measure for floats, with 23 fraction bits and a smallest spacing of 2^-149. A double is
// fine enough here to act as the exact value.
double UlpErrorF(float got, double exact) {
    float nearest = static_cast<float>(exact);
    if (std::isinf(nearest) || std::isinf(got)) return got == nearest ? 0 : INF;
    int e = nearest == 0 ? -149 : std::max(std::ilogb(nearest) - 23, -149);
    return std::fabs(static_cast<double>(got) - exact) / std::ldexp(1.0, e);
}

// Points spread over [lo, hi]: evenly, or evenly in the logarithm when both ends are positive.
std::vector<double> Sweep(double lo, double hi, int n, bool logarithmic) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) {
        // Points sit in the middle of n equal parts, so the ends themselves are left out:
        // Sweep(-10, 10, 4, false) gives -7.5, -2.5, 2.5 and 7.5.
        double t = (i + 0.5) / n;
        // The logarithms are subtracted rather than the ends divided, because hi / lo would
        // overflow for the widest range used below, 4.9e-324 to 1.7e308.
        xs.push_back(logarithmic ? std::exp(std::log(lo) + t * (std::log(hi) - std::log(lo))) : lo + t * (hi - lo));
    }
    return xs;
}

// The pointer types pick the double overload of our function and the long double reference. The
// range is swept with both signs, so lo and hi need cover only one side.
struct UnaryCase {
    std::string name;
    double (*ours)(double);
    long double (*reference)(long double);
    double lo, hi;
    bool logarithmic;
};

// The reference is libm's long double function (64-bit significand here), some 2^11 times finer
// than a double's last place.
TEST(ElementaryTest, DoubleFunctionsAreWithinOneUlp) {
    // Functions appear several times because one sweep cannot serve all scales: even steps cover
    // the ordinary range, logarithmic ones reach tiny and huge arguments. The exp range stops just
    // short of where results overflow, and log starts at the smallest subnormal.
    const std::vector<UnaryCase> cases = {
        {"sin", m::Sin, sinl, -10, 10, false},
        {"sin", m::Sin, sinl, 1e-8, 1e6, true},
        {"sin huge", m::Sin, sinl, 1e6, 1e300, true},
        {"cos", m::Cos, cosl, -10, 10, false},
        {"cos", m::Cos, cosl, 1e-8, 1e6, true},
        {"cos huge", m::Cos, cosl, 1e6, 1e300, true},
        {"tan", m::Tan, tanl, -10, 10, false},
        {"tan", m::Tan, tanl, 1e-8, 1e300, true},
        {"asin", m::Asin, asinl, -1, 1, false},
        {"asin", m::Asin, asinl, 1e-12, 1, true},
        {"acos", m::Acos, acosl, -1, 1, false},
        {"acos", m::Acos, acosl, 1e-12, 1, true},
        {"atan", m::Atan, atanl, -20, 20, false},
        {"atan", m::Atan, atanl, 1e-12, 1e300, true},
        {"exp", m::Exp, expl, -745, 709.7, false},
        {"exp", m::Exp, expl, -2, 2, false},
        {"exp", m::Exp, expl, 1e-12, 1, true},
        {"log", m::Log, logl, 0.25, 4, false},
        {"log", m::Log, logl, 4.9e-324, 1.7e308, true},
    };
    for (const UnaryCase& c : cases) {
        double worst = 0, worstAt = 0;
        for (double x : Sweep(c.lo, c.hi, 6000, c.logarithmic)) {
            for (double v : {x, -x}) {
                long double exact = c.reference(v);
                // Mirroring the input or sweeping past the domain gives arguments with no real
                // result, such as the log of a negative number. Those are skipped here; the
                // special value table covers such cases.
                if (std::isnan(static_cast<double>(exact))) continue;
                double error = UlpError(c.ours(v), exact);
                if (error > worst) {
                    worst = error;
                    worstAt = v;
                }
            }
        }
        // A correctly rounded result is off by at most 0.5, so 0.9 lets a result now and then be
        // the second nearest double but never a whole unit off.
        EXPECT_LE(worst, 0.9) << c.name << " over [" << c.lo << ", " << c.hi << "], worst at " << worstAt;
    }
}

TEST(ElementaryTest, DoubleAtan2AndPowAreWithinOneUlp) {
    double worst = 0;
    // With an odd count the middle point is exactly 0, so the grid also covers both axes and the
    // origin.
    std::vector<double> xs = Sweep(-50, 50, 401, false);
    for (double y : xs) {
        for (double x : xs) worst = std::max(worst, UlpError(m::Atan2(y, x), atan2l(y, x)));
    }
    for (double y : Sweep(1e-300, 1e300, 300, true)) {
        // Paired with y from 1e-300 to 1e300, these make y / x overflow or underflow, as 1e300 /
        // 1e-300 would. Negating both arguments moves the same ratios to the opposite quadrant.
        for (double x : {1e-300, 1e-5, 1.0, 3e7, 1e300}) {
            worst = std::max(worst, UlpError(m::Atan2(y, x), atan2l(y, x)));
            worst = std::max(worst, UlpError(m::Atan2(-y, -x), atan2l(-y, -x)));
        }
    }
    EXPECT_LE(worst, 0.9) << "atan2";

    // Starts afresh, so that the atan2 error above does not count against pow.
    worst = 0;
    double worstX = 0, worstY = 0;
    auto check = [&](double x, double y) {
        long double exact = powl(x, y);
        if (std::isnan(static_cast<double>(exact))) return;
        double error = UlpError(m::Pow(x, y), exact);
        if (error > worst) {
            worst = error;
            worstX = x;
            worstY = y;
        }
    };
    for (double x : Sweep(1e-30, 1e30, 300, true)) {
        for (double y : Sweep(-20, 20, 101, false)) check(x, y);
    }
    // Near 1 with big exponents, where the logarithm needs more than a double's precision.
    for (double x : Sweep(0.9, 1.1, 300, false)) {
        // The power is e^(y ln x), so an error in the logarithm is multiplied by up to 6000. The
        // results still fit a double: 0.9^-6000 is about e^632.
        for (double y : Sweep(-6000, 6000, 101, false)) check(x, y);
    }
    for (double x : Sweep(0.5, 40, 40, false)) {
        // A negative base has a real power only for whole exponents, and the sign follows whether
        // the exponent is even or odd.
        for (int n = -30; n <= 30; ++n) check(-x, n);
    }
    EXPECT_LE(worst, 0.9) << "pow, worst at " << worstX << " ^ " << worstY;
}

// Exact powers and values that the game's formatting and tweens lean on.
TEST(ElementaryTest, PowIsExactWhereTheResultIs) {
    // 10^22 is the last power of ten a double holds exactly, since 5^22 is below 2^53 and 5^23 is
    // not.
    for (int e = 0; e <= 22; ++e) EXPECT_EQ(m::Pow(10.0, e), std::pow(10.0, e)) << e;
    // Starts at the smallest subnormal, so results below the normal range must be exact too. ldexp
    // builds the expected value without rounding.
    for (int e = -1074; e <= 1023; e += 7) EXPECT_EQ(m::Pow(2.0, e), std::ldexp(1.0, e)) << e;
    EXPECT_EQ(m::Pow(3.0, 3.0), 27.0);
    EXPECT_EQ(m::Pow(-2.0, 5.0), -32.0);
    EXPECT_EQ(m::Pow(0.25, 0.5), 0.5);
    EXPECT_EQ(m::Pow(2.0f, 10.0f), 1024.0f);
}

struct FloatCase {
    std::string name;
    float (*ours)(float);
    double (*reference)(double);
};

// Float functions round the double ones once: within a hair of half an ulp, over every 16381st float.
TEST(ElementaryTest, FloatFunctionsAreWithinOneUlp) {
    // The same names serve as float functions here: the member types select our float overload and
    // the double version of the standard one.
    const std::vector<FloatCase> cases = {
        {"sinf", m::Sin, std::sin}, {"cosf", m::Cos, std::cos},   {"tanf", m::Tan, std::tan},
        {"asinf", m::Asin, std::asin}, {"acosf", m::Acos, std::acos}, {"atanf", m::Atan, std::atan},
        {"expf", m::Exp, std::exp},   {"logf", m::Log, std::log},
    };
    for (const FloatCase& c : cases) {
        double worst = 0;
        float worstAt = 0;
        // Neighbouring bit patterns are neighbouring floats, so equal steps in bits cover all
        // magnitudes about evenly, subnormals included. The loop ends before 0x7f800000, the
        // pattern of infinity, after about 130,000 values, each tried with both signs.
        for (uint32_t bits = 0; bits < 0x7f800000u; bits += 16381) {
            float x = BitCast<float>(bits);
            for (float v : {x, -x}) {
                double exact = c.reference(v);
                if (std::isnan(exact)) continue;
                double error = UlpErrorF(c.ours(v), exact);
                if (error > worst) {
                    worst = error;
                    worstAt = v;
                }
            }
        }
        // Perfect rounding would give 0.5. The small excess leaves room for the double result's
        // own error, as a double's last place is 2^-29 of a float's.
        EXPECT_LE(worst, 0.501) << c.name << ", worst at " << worstAt;
    }
    double worst = 0;
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 977) {
        float x = BitCast<float>(bits);
        worst = std::max(worst, UlpErrorF(m::Atan2(x, 1.5f), std::atan2(double(x), 1.5)));
        worst = std::max(worst, UlpErrorF(m::Atan2(-1.5f, x), std::atan2(-1.5, double(x))));
        // Bases run from 0.5 to about 10.46, which keeps them positive so that fractional
        // exponents have a real result.
        float base = 0.5f + static_cast<float>(bits % 997) * 0.01f;
        // fmod holds the exponent below 40 in size, and the lowest bit chooses its sign. The step
        // of 977 is odd, so the sign alternates.
        float exponent = std::fmod(x, 40.f) * ((bits & 1) ? 1.f : -1.f);
        worst = std::max(worst, UlpErrorF(m::Pow(base, exponent), std::pow(double(base), double(exponent))));
    }
    EXPECT_LE(worst, 0.501) << "atan2f and powf";
}

// Comparing bits tells -0.0 from 0.0, which == does not. Two NaNs count as the same whatever their
// sign or payload, which C leaves open.
bool SameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || BitCast<uint64_t>(a) == BitCast<uint64_t>(b); }

struct Special {
    std::string name;
    double got;
    double expected;
};

TEST(ElementaryTest, SpecialValuesFollowC) {
    // Hexadecimal literals name the exact doubles, so nothing depends on how a decimal constant is
    // rounded.
    const double pio2 = 0x1.921fb54442d18p+0, pi = 0x1.921fb54442d18p+1;
    const std::vector<Special> cases = {
        {"sin(-0)", m::Sin(-0.0), -0.0}, {"sin(inf)", m::Sin(INF), NaN}, {"sin(nan)", m::Sin(NaN), NaN},
        {"cos(-0)", m::Cos(-0.0), 1}, {"cos(-inf)", m::Cos(-INF), NaN}, {"tan(-0)", m::Tan(-0.0), -0.0},
        {"asin(-0)", m::Asin(-0.0), -0.0}, {"asin(1)", m::Asin(1.0), pio2}, {"asin(-1)", m::Asin(-1.0), -pio2},
        {"asin(1.5)", m::Asin(1.5), NaN}, {"acos(1)", m::Acos(1.0), 0}, {"acos(-1)", m::Acos(-1.0), pi},
        {"acos(0)", m::Acos(0.0), pio2}, {"acos(-2)", m::Acos(-2.0), NaN},
        {"atan(-0)", m::Atan(-0.0), -0.0}, {"atan(inf)", m::Atan(INF), pio2}, {"atan(-inf)", m::Atan(-INF), -pio2},
        {"atan2(0, -0)", m::Atan2(0.0, -0.0), pi}, {"atan2(-0, -0)", m::Atan2(-0.0, -0.0), -pi},
        {"atan2(-0, 0)", m::Atan2(-0.0, 0.0), -0.0}, {"atan2(-0, 1)", m::Atan2(-0.0, 1.0), -0.0},
        {"atan2(1, 0)", m::Atan2(1.0, 0.0), pio2}, {"atan2(-1, -0)", m::Atan2(-1.0, -0.0), -pio2},
        {"atan2(inf, inf)", m::Atan2(INF, INF), std::atan2(INF, INF)},
        {"atan2(-inf, -inf)", m::Atan2(-INF, -INF), std::atan2(-INF, -INF)},
        {"atan2(1, -inf)", m::Atan2(1.0, -INF), pi}, {"atan2(-1, inf)", m::Atan2(-1.0, INF), -0.0},
        {"atan2(nan, 1)", m::Atan2(NaN, 1.0), NaN},
        {"exp(-inf)", m::Exp(-INF), 0}, {"exp(inf)", m::Exp(INF), INF}, {"exp(710)", m::Exp(710.0), INF},
        {"exp(-746)", m::Exp(-746.0), 0}, {"exp(-0)", m::Exp(-0.0), 1}, {"exp(nan)", m::Exp(NaN), NaN},
        {"exp(-745)", m::Exp(-745.0), std::exp(-745.0)},
        {"log(0)", m::Log(0.0), -INF}, {"log(-0)", m::Log(-0.0), -INF}, {"log(-1)", m::Log(-1.0), NaN},
        {"log(1)", m::Log(1.0), 0}, {"log(inf)", m::Log(INF), INF}, {"log(min subnormal)", m::Log(4.9e-324), std::log(4.9e-324)},
        {"pow(nan, 0)", m::Pow(NaN, 0.0), 1}, {"pow(1, nan)", m::Pow(1.0, NaN), 1}, {"pow(2, nan)", m::Pow(2.0, NaN), NaN},
        {"pow(-1, inf)", m::Pow(-1.0, INF), 1}, {"pow(0.5, inf)", m::Pow(0.5, INF), 0}, {"pow(0.5, -inf)", m::Pow(0.5, -INF), INF},
        {"pow(2, -inf)", m::Pow(2.0, -INF), 0}, {"pow(-0, -3)", m::Pow(-0.0, -3.0), -INF}, {"pow(-0, -2)", m::Pow(-0.0, -2.0), INF},
        {"pow(-0, 3)", m::Pow(-0.0, 3.0), -0.0}, {"pow(-0, 0.5)", m::Pow(-0.0, 0.5), 0}, {"pow(-inf, 3)", m::Pow(-INF, 3.0), -INF},
        {"pow(-inf, -3)", m::Pow(-INF, -3.0), -0.0}, {"pow(-inf, 2)", m::Pow(-INF, 2.0), INF}, {"pow(inf, -1)", m::Pow(INF, -1.0), 0},
        {"pow(-8, 1/3)", m::Pow(-8.0, 1.0 / 3), NaN}, {"pow(-1, 1e300)", m::Pow(-1.0, 1e300), 1}, {"pow(2, 1e300)", m::Pow(2.0, 1e300), INF},
        {"pow(2, -1e300)", m::Pow(2.0, -1e300), 0}, {"pow(10, 308.5)", m::Pow(10.0, 308.5), INF}, {"pow(10, -330)", m::Pow(10.0, -330.0), std::pow(10.0, -330.0)},
        {"sinf(-0)", m::Sin(-0.0f), -0.0}, {"cosf(inf)", m::Cos(INF_F), NaN}, {"expf(89)", m::Exp(89.0f), INF},
        {"logf(0)", m::Log(0.0f), -INF}, {"powf(-0, -1)", m::Pow(-0.0f, -1.0f), -INF}, {"atan2f(-0, -1)", m::Atan2(-0.0f, -1.0f), -pi},
    };
    for (const Special& c : cases) {
        // A float -pi widened to double is not the double -pi, so this one entry is compared as
        // floats. The other float entries expect zeros, infinities or NaN, which widen unchanged.
        // The choice goes by name, so renaming the entry would send it to the bit comparison and
        // make it fail.
        if (c.name == "atan2f(-0, -1)") {
            EXPECT_EQ(static_cast<float>(c.got), static_cast<float>(c.expected)) << c.name;
        } else {
            EXPECT_TRUE(SameBits(c.got, c.expected)) << c.name << " gave " << c.got << ", expected " << c.expected;
        }
    }
}

// One FNV-1a round for each of the eight bytes, lowest first. Taking bytes by shifting rather than
// from memory gives the same hash whatever the machine's byte order.
uint64_t Fnv(uint64_t hash, uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (bits >> (8 * i)) & 0xff;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Bits another target's build must give too (the wasm build runs the same test): a few values each,
// and a hash over a sweep that covers every path of every function.
TEST(ElementaryTest, GoldenBitsAreTheSameOnEveryTarget) {
    struct Golden {
        std::string name;
        double got;
        double expected;
    };
    const std::vector<Golden> cases = {
        {"sin(1)", m::Sin(1.0), 0x1.aed548f090ceep-1},
        {"sin(1e22)", m::Sin(1e22), -0x1.b453ab76bf397p-1},
        {"cos(0.7)", m::Cos(0.7), 0x1.87996529f9d93p-1},
        {"tan(1.5)", m::Tan(1.5), 0x1.c33ed50b88777p+3},
        {"asin(0.3)", m::Asin(0.3), 0x1.380159e14f6ffp-2},
        {"acos(-0.6)", m::Acos(-0.6), 0x1.1b6e192ebbe44p+1},
        {"atan(3)", m::Atan(3.0), 0x1.3fc176b7a856p+0},
        {"atan2(-2, -3)", m::Atan2(-2.0, -3.0), -0x1.46dc09ec29433p+1},
        {"exp(3.3)", m::Exp(3.3), 0x1.b1cd5e7807b7bp+4},
        {"log(7.5)", m::Log(7.5), 0x1.01e85798eb9a3p+1},
        {"pow(1.7, 12.3)", m::Pow(1.7, 12.3), 0x1.559456f536897p+9},
        {"sinf(2.5)", m::Sin(2.5f), 0x1.326afp-1},
        {"powf(0.9, 50)", m::Pow(0.9f, 50.f), 0x1.51c1e2p-8},
    };
    for (const Golden& c : cases) {
        // Printed as a hexadecimal float, the form used in the table, so a difference can be read
        // off digit by digit.
        EXPECT_TRUE(SameBits(c.got, c.expected)) << c.name << " = " << std::hexfloat << c.got;
    }
    uint64_t hash = 0xcbf29ce484222325ull;
    // Inputs made with IEEE operations only (a libm's exp would give each target other inputs).
    double x = 1e-6;
    // Grows x from 1e-6 to nearly 1e7. The hash depends on the order of the calls as well as on
    // their results, so moving, adding or dropping a line below changes the final value.
    for (int i = 0; i < 4000; ++i, x *= 1.0075) {
        for (double v : {x, -x}) {
            hash = Fnv(hash, BitCast<uint64_t>(m::Sin(v)));
            hash = Fnv(hash, BitCast<uint64_t>(m::Cos(v)));
            hash = Fnv(hash, BitCast<uint64_t>(m::Tan(v)));
            hash = Fnv(hash, BitCast<uint64_t>(m::Atan(v)));
            hash = Fnv(hash, BitCast<uint64_t>(m::Atan2(v, 0.75)));
            // The scaled argument ends near 950 on either side, so the sweep also passes through
            // exp's overflow to infinity and its underflow to zero.
            hash = Fnv(hash, BitCast<uint64_t>(m::Exp(v * 1e-4)));
            // Takes x rather than v, as does the base of Pow below: a negative argument would give
            // NaN, whose bits may differ between targets.
            hash = Fnv(hash, BitCast<uint64_t>(m::Log(x)));
            hash = Fnv(hash, BitCast<uint64_t>(m::Pow(x, v * 1e-5)));
            // Brings the value into the domain of asin and acos, between -1 and 1. fmod is exact,
            // so the inputs are again the same on each target.
            double unit = std::fmod(v, 1.0);
            hash = Fnv(hash, BitCast<uint64_t>(m::Asin(unit)));
            hash = Fnv(hash, BitCast<uint64_t>(m::Acos(unit)));
            float f = static_cast<float>(v);
            // The 32 float bits are widened to 64, so four zero bytes are hashed after them.
            hash = Fnv(hash, BitCast<uint32_t>(m::Sin(f)));
            hash = Fnv(hash, BitCast<uint32_t>(m::Atan2(f, -1.25f)));
            hash = Fnv(hash, BitCast<uint32_t>(m::Pow(static_cast<float>(x), 0.5f)));
        }
    }
    // One differing bit in one result changes the hash without telling which function caused it;
    // the table above helps narrow that down. A deliberate change to a function's results needs a
    // new constant here.
    EXPECT_EQ(hash, 0x7ea83ce3c16b1180ull) << std::hex << hash;
}

// Bullet's patched btScalar.h calls these through C linkage; they are the same functions.
TEST(ElementaryTest, TheExportedSymbolsAreTheSameFunctions) {
    // Compared for equality, not closeness, since two separate implementations could agree to
    // within rounding and still differ in the last bit.
    EXPECT_EQ(blastback_atan2f(0.3f, -0.8f), m::Atan2(0.3f, -0.8f));
    EXPECT_EQ(blastback_powf(0.97f, 50.f), m::Pow(0.97f, 50.f));
    EXPECT_EQ(blastback_acos(0.25), m::Acos(0.25));
    EXPECT_EQ(blastback_sinf(10.f), m::Sin(10.f));
}

}  // namespace
