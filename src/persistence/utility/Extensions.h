#pragma once
// Helpers on lists, scene objects, colours and random picks.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/utility/IRandom.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Rigidbody2D;
}

namespace Framework::Utility {

class Extensions {
public:
    // ---- Random picks with the engine's random source ----

    // An element at a random index; raises std::out_of_range for an empty collection.
    template <typename T>
    static T Random(const std::vector<T>& list) {
        return PickFrom(std::span<const T>(list));
    }
    template <typename T, size_t N>
    static T Random(const std::array<T, N>& array) {
        return PickFrom(std::span<const T>(array));
    }
    // Picks again until the element is not one of itemsToExclude; raises std::invalid_argument
    // when every element is excluded (the pick would never end).
    template <typename T>
    static T Random(const std::vector<T>& list, const std::vector<T>& itemsToExclude) {
        auto excluded = [&](const T& item) {
            return std::find(itemsToExclude.begin(), itemsToExclude.end(), item) != itemsToExclude.end();
        };
        return PickUntil(std::span<const T>(list), excluded);
    }
    // Picks again until the element differs from exceptVal; raises std::invalid_argument when none does.
    template <typename T>
    static T RandomExcept(const std::vector<T>& list, const T& exceptVal) {
        return PickUntil(std::span<const T>(list), [&](const T& item) { return item == exceptVal; });
    }
    template <typename T, size_t N>
    static T RandomExcept(const std::array<T, N>& array, const T& exceptVal) {
        return PickUntil(std::span<const T>(array), [&](const T& item) { return item == exceptVal; });
    }
    // Removes a random element and returns it.
    template <typename T>
    static T RandomDequeue(std::vector<T>& list) {
        int index = RandomIndex(list.size());
        T item = std::move(list[index]);
        list.erase(list.begin() + index);
        return item;
    }

    // ---- Weighted pick (elements implement IRandom, by value or by pointer) ----

    // Each element comes with probability returnChance / sum; raises std::out_of_range when empty.
    template <typename T>
    static T Select(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Select from an empty collection");
        int index;
        return SelectFrom(std::span<const T>(list), index);
    }
    template <typename T, size_t N>
    static T Select(const std::array<T, N>& array) {
        if (N == 0) throw std::out_of_range("Select from an empty collection");
        int index;
        return SelectFrom(std::span<const T>(array), index);
    }
    // Also reports the position; an empty collection gives T{} with index -1.
    template <typename T>
    static T Select(const std::vector<T>& array, int& index) {
        index = -1;
        if (array.empty()) return T{};
        return SelectFrom(std::span<const T>(array), index);
    }
    // Seeds the weighted pick's own generator (it is seeded from the clock otherwise).
    static void InitSelectState(uint32_t seed);

    // ---- Scene objects ----

    // The component of type T on the object, added when there is none.
    template <typename T>
    static T* AddGet(engine::GameObject* gameObject) {
        if (T* found = gameObject->GetComponent<T>()) return found;
        return gameObject->template AddComponent<T>();
    }
    template <typename T>
    static T* AddGet(engine::Transform* node) {
        return AddGet<T>(node->gameObject());
    }
    // The component of type T on the descendant at the slash-separated path; raises
    // std::invalid_argument naming the path when there is no such descendant.
    template <typename T>
    static T* Find(engine::GameObject* gameObject, const std::string& path) {
        engine::Transform* child = gameObject->transform()->Find(path);
        if (!child) throw std::invalid_argument("\"" + gameObject->Name() + "\" has no child at \"" + path + "\"");
        return child->gameObject()->template GetComponent<T>();
    }
    // Every component of type T on the node and its active descendants.
    template <typename T>
    static std::vector<T*> GetAll(engine::Transform* node) {
        return node->gameObject()->template GetComponentsInChildren<T>(false);
    }
    // Depth-first, pre-order: the node itself first, then each child in order.
    static engine::Transform* FindDeep(engine::Transform* node, const std::string& id);
    // Objects below parent (not parent itself) with the tag, each child before its own matches.
    static std::vector<engine::GameObject*> FindObjectsWithTag(engine::Transform* parent, const std::string& tag);
    // The colour with its alpha replaced.
    static engine::Color SetAlpha(const engine::Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }
    // Replaces the alpha of the renderer's colour, keeping red, green and blue; nothing without a renderer.
    static void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
        if (engine::IsAlive(renderer)) renderer->color = SetAlpha(renderer->color, alpha);
    }
    // The colour with its alpha replaced; the renderer is not touched.
    static engine::Color SetAlpha(const engine::SpriteRenderer* /*renderer*/, const engine::Color& color, float alpha) {
        return SetAlpha(color, alpha);
    }

    // A continuous force away from expPosition, falling off linearly to nothing at expRadius:
    // (x, y of the unit direction) * expForce * (1 - distance / expRadius). A body at the centre
    // has no direction and gets nothing; nothing happens without a body.
    static void AddExplosionForce2D(engine::Rigidbody2D* body, float expForce, const glm::vec3& expPosition, float expRadius);

    // ---- Numbers ----

    // The floating remainder of step / time is exactly 0.
    static bool Every(float step, float time) { return std::fmod(step, time) == 0.0f; }
    static bool Every(int step, int time) { return std::fmod(double(step), double(time)) == 0.0; }
    // min(clamp, first + val) and max(clamp, first - val).
    static float Plus(float first, float val, float clamp) { return std::min(clamp, first + val); }
    static int Plus(int first, int val, int clamp) { return static_cast<int>(std::min<int64_t>(clamp, int64_t(first) + val)); }
    static float Minus(float first, float val, float clamp) { return std::max(clamp, first - val); }
    static int Minus(int first, int val, int clamp) { return static_cast<int>(std::max<int64_t>(clamp, int64_t(first) - val)); }
    // v.x when an engine-random value is above 0.5, else v.y.
    static float Between(const glm::vec2& v) { return engine::Random::Value() > 0.5f ? v.x : v.y; }
    // b with probability chance, else a.
    static int Between(int a, int b, float chance) { return engine::Random::Value() <= chance ? b : a; }
    static float Between(float a, float b, float chance) { return engine::Random::Value() <= chance ? b : a; }

private:
    static int RandomIndex(size_t count) {
        if (count == 0) throw std::out_of_range("random pick from an empty collection");
        return engine::Random::Range(0, static_cast<int>(count));
    }
    template <typename T>
    static T PickFrom(std::span<const T> items) {
        return items[RandomIndex(items.size())];
    }
    template <typename T, typename Rejected>
    static T PickUntil(std::span<const T> items, Rejected rejected) {
        if (std::all_of(items.begin(), items.end(), rejected)) {
            throw std::invalid_argument("random pick: no element qualifies");
        }
        while (true) {
            const T& item = items[RandomIndex(items.size())];
            if (!rejected(item)) return item;
        }
    }
    template <typename T>
    static float ChanceOf(const T& item) {
        if constexpr (std::is_pointer_v<T>) {
            return item->returnChance();
        } else {
            return item.returnChance();
        }
    }
    template <typename T>
    static T SelectFrom(std::span<const T> items, int& index) {
        std::vector<float> weights;
        float sum = 0;
        for (const T& item : items) {
            weights.push_back(ChanceOf(item));
            sum += weights.back();
        }
        double r = sum * SelectDouble();
        for (size_t i = 0; i < items.size(); ++i) {
            if (r < weights[i]) {
                index = static_cast<int>(i);
                return items[i];
            }
            r -= weights[i];
        }
        // Rounding left r past the last weight.
        index = 0;
        return items[0];
    }
    // A double in [0, 1) from the weighted pick's own generator.
    static double SelectDouble();
};

}  // namespace Framework::Utility
