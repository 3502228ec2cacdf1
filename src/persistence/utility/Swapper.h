#pragma once
// Exchanges two variables: through a temporary in general; integers and floats arithmetically.
#include <cstdint>
#include <utility>

namespace Framework::Utility {

class Swapper {
public:
    template <typename T>
    static void Swap(T& x, T& y) {
        T temp = std::move(x);
        x = std::move(y);
        y = std::move(temp);
    }
    // Exact, wrapping on overflow.
    static void Swap(int& x, int& y) {
        x = Wrap(uint32_t(x) + uint32_t(y));
        y = Wrap(uint32_t(x) - uint32_t(y));
        x = Wrap(uint32_t(x) - uint32_t(y));
    }
    // Rounds: values of very different magnitude do not come back exact.
    static void Swap(float& x, float& y) {
        x = x + y;
        y = x - y;
        x = x - y;
    }

private:
    static int Wrap(uint32_t v) { return static_cast<int>(v); }
};

}  // namespace Framework::Utility
