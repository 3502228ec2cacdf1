#pragma once
// An integer kept in memory masked by a random offset, so a memory scan does not find its value.
#include <cstdint>
#include <string>

namespace Framework::Security::SafeTypes {

class SafeInt {
public:
    // Holds 0 with no offset.
    SafeInt() = default;
    // Draws a fresh offset in [-1000, 999].
    SafeInt(int32_t held);

    int32_t GetValue() const;
    void Dispose();
    std::string ToString() const;

    // Arithmetic wraps like 32-bit hardware; division or remainder by zero, and INT_MIN / -1, raise
    // std::domain_error instead of crashing.
    friend SafeInt operator+(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator-(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator*(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator/(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator%(const SafeInt& a, const SafeInt& b);
    friend bool operator==(const SafeInt& a, const SafeInt& b) { return a.GetValue() == b.GetValue(); }
    friend bool operator<(const SafeInt& a, const SafeInt& b) { return a.GetValue() < b.GetValue(); }
    friend bool operator>(const SafeInt& a, const SafeInt& b) { return a.GetValue() > b.GetValue(); }
    friend bool operator<=(const SafeInt& a, const SafeInt& b) { return a.GetValue() <= b.GetValue(); }
    friend bool operator>=(const SafeInt& a, const SafeInt& b) { return a.GetValue() >= b.GetValue(); }

    // The two stored fields, in their order.
    int32_t Offset() const { return offset; }
    int32_t MaskedValue() const { return value; }

    // A random offset in [-1000, 999] (shared with SafeFloat).
    static int32_t NewOffset();

private:
    int32_t offset = 0;
    int32_t value = 0;
};

}  // namespace Framework::Security::SafeTypes
