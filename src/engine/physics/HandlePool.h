#pragma once
// Slots named by generation-checked handles. Freed slots are reused last-freed first, so the same
// sequence of calls always hands out the same handles.
#include "engine/physics/PhysicsHandles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <typename T, typename Handle>
class HandlePool {
public:
    explicit HandlePool(uint32_t world) : world(world) {}

    // Empty again, for another world, keeping the room the slots took.
    void Reset(uint32_t newWorld) {
        world = newWorld;
        slots.clear();
        freeSlots.clear();
    }
    void Reserve(size_t count) {
        slots.reserve(count);
        freeSlots.reserve(count);
    }

    // A new slot, holding nothing until Set.
    Handle Allocate() {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].live = true;
        return {world, index, slots[index].generation};
    }
    void Set(Handle h, T* item) {
        if (Valid(h)) slots[h.index].item = item;
    }
    // What the handle names; nullptr for a stale or foreign handle, or a slot not filled yet.
    T* Get(Handle h) const { return Valid(h) ? slots[h.index].item : nullptr; }
    bool Valid(Handle h) const {
        return h.world == world && h.index < slots.size() && slots[h.index].live && slots[h.index].generation == h.generation;
    }
    void Free(Handle h) {
        if (!Valid(h)) return;
        Slot& s = slots[h.index];
        s = {nullptr, s.generation + 1, false};
        freeSlots.push_back(h.index);
    }

private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 1;
        bool live = false;
    };
    uint32_t world;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

}  // namespace engine
