/*
 * Keeps an integer as the sum of the value and a random offset, both wrapped to 32 bits. GetValue
 * undoes the sum, and the arithmetic operators work on unmasked values in 64 bits, wrap the result
 * and mask it again under a new offset.
 */
#include "persistence/security/SafeInt.h"

#include <chrono>
#include <limits>
#include <random>
#include <stdexcept>

namespace Framework::Security::SafeTypes {

namespace {

// Keeps the low 32 bits. With offset 5, 2147483647 is stored as -2147483644, and GetValue's
// -2147483649 wraps back to 2147483647, so masking loses nothing even at the limits.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Must run before / and %, since both cases are undefined in C++: the quotient 2147483648 does not
// fit in 32 bits.
void CheckDivisor(int32_t a, int32_t b) {
    if (b == 0) throw std::domain_error("SafeInt division by zero");
    if (a == std::numeric_limits<int32_t>::min() && b == -1) throw std::domain_error("SafeInt division overflows");
}

}  // namespace

int32_t SafeInt::NewOffset() {
    // One clock-seeded generator per thread: generators seeded anew on each call from a coarse
    // clock would hand out the same offset to values made in the same instant.
    thread_local std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count() ^ std::random_device{}()));
    return std::uniform_int_distribution<int32_t>(-1000, 999)(generator);
}

// The offset member is declared first, so it is set before value is computed from it.
SafeInt::SafeInt(int32_t held) : offset(NewOffset()), value(Wrap(int64_t(held) + offset)) {}

int32_t SafeInt::GetValue() const { return Wrap(int64_t(value) - offset); }

void SafeInt::Dispose() { offset = value = 0; }

std::string SafeInt::ToString() const { return std::to_string(GetValue()); }

SafeInt operator+(const SafeInt& a, const SafeInt& b) { return SafeInt(Wrap(int64_t(a.GetValue()) + b.GetValue())); }

SafeInt operator-(const SafeInt& a, const SafeInt& b) { return SafeInt(Wrap(int64_t(a.GetValue()) - b.GetValue())); }

SafeInt operator*(const SafeInt& a, const SafeInt& b) { return SafeInt(Wrap(int64_t(a.GetValue()) * b.GetValue())); }

SafeInt operator/(const SafeInt& a, const SafeInt& b) {
    CheckDivisor(a.GetValue(), b.GetValue());
    return SafeInt(a.GetValue() / b.GetValue());
}

SafeInt operator%(const SafeInt& a, const SafeInt& b) {
    CheckDivisor(a.GetValue(), b.GetValue());
    return SafeInt(a.GetValue() % b.GetValue());
}

}  // namespace Framework::Security::SafeTypes
