#pragma once
// Objects kept for reuse instead of freed, so that making and dropping the same kinds again (pooled
// objects coming and going, bodies rebuilt) takes nothing from the heap once the world has held as
// many at once.
#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class Spares {
public:
    static constexpr size_t RESERVED = 64;
    Spares() { items.reserve(RESERVED); }

    bool Empty() const { return items.empty(); }
    // The last spare given back; Empty() must be false.
    std::unique_ptr<T> Take() {
        std::unique_ptr<T> item = std::move(items.back());
        items.pop_back();
        return item;
    }
    void Give(std::unique_ptr<T> item) {
        if (item) items.push_back(std::move(item));
    }
    // Made ahead (when a world is made, before its level): up to `count` spares from `make()`, so the
    // first activation of an object the world has not held yet finds one too.
    template <typename Make>
    void Fill(size_t count, Make make) {
        items.reserve(std::max(items.capacity(), count));
        while (items.size() < count) items.push_back(make());
    }
    // A T made from `args` in the storage of a spare (what the spare held is destroyed first), or on
    // the heap when there is none.
    template <typename... Args>
    std::unique_ptr<T> Make(Args&&... args) {
        if (items.empty()) return std::make_unique<T>(std::forward<Args>(args)...);
        T* storage = Take().release();
        storage->~T();
        return std::unique_ptr<T>(new (storage) T(std::forward<Args>(args)...));
    }

private:
    std::vector<std::unique_ptr<T>> items;
};

// Moves `item` out of `list` into `spares`, keeping the order of the rest.
template <typename T, typename P>
void Retire(std::vector<std::unique_ptr<T>>& list, const P* item, Spares<T>& spares) {
    auto it = std::find_if(list.begin(), list.end(), [item](auto& p) { return p.get() == item; });
    spares.Give(std::move(*it));
    list.erase(it);
}

}  // namespace engine
