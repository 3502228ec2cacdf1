#pragma once
// A float kept in memory masked by a random whole offset. Equality is approximate (within 0.01).
#include <string>

namespace Framework::Security::SafeTypes {

class SafeFloat {
public:
    SafeFloat() = default;
    SafeFloat(float held);

    float GetValue() const;
    void Dispose();
    std::string ToString() const;

    friend SafeFloat operator+(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() + b.GetValue()); }
    friend SafeFloat operator-(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() - b.GetValue()); }
    friend SafeFloat operator*(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() * b.GetValue()); }
    friend SafeFloat operator/(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(a.GetValue() / b.GetValue()); }
    friend SafeFloat operator%(const SafeFloat& a, const SafeFloat& b);
    // Equal when the held floats differ by less than 0.01, unequal when by more than 0.01.
    friend bool operator==(const SafeFloat& a, const SafeFloat& b);
    friend bool operator!=(const SafeFloat& a, const SafeFloat& b);
    friend bool operator<(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() < b.GetValue(); }
    friend bool operator>(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() > b.GetValue(); }
    friend bool operator<=(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() <= b.GetValue(); }
    friend bool operator>=(const SafeFloat& a, const SafeFloat& b) { return a.GetValue() >= b.GetValue(); }

    float Offset() const { return offset; }
    float MaskedValue() const { return value; }

private:
    float offset = 0.0f;
    float value = 0.0f;
};

}  // namespace Framework::Security::SafeTypes
