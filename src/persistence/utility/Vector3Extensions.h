#pragma once
// Vector arithmetic on glm::vec3.
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Framework::Utility {

class Vector3Extensions {
public:
    // The mean of the selected points, or defaultPoint for an empty collection.
    template <typename T>
    static glm::vec3 CentreOrDefault(const glm::vec3& defaultPoint, const std::vector<T>& objects,
                                     const std::function<glm::vec3(const T&)>& selector) {
        if (objects.empty()) return defaultPoint;
        glm::vec3 sum(0.0f);
        for (const auto& o : objects) sum += selector(o);
        return sum / static_cast<float>(objects.size());
    }
    static glm::vec3 CentreOrDefault(const glm::vec3& defaultPoint, const std::vector<glm::vec3>& points);
    static glm::vec3 Centre(const std::vector<glm::vec3>& points);
    // Per component min(max(min, max), max(min, val)): the usual clamp when min <= max, else min.
    static glm::vec3 Clamp(const glm::vec3& val, const glm::vec3& min, const glm::vec3& max);
    // Per component AngleHelper::Clamp.
    static glm::vec3 ClampAngle(const glm::vec3& alpha, const glm::vec3& min, const glm::vec3& max);
    // A random point in a box of that size centred on the origin (drawn x, then y, then z).
    static glm::vec3 RandomInArea(const glm::vec3& size);
    static glm::vec3 Abs(const glm::vec3& val);
};

}  // namespace Framework::Utility
