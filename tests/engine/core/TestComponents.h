/*
 * Lets the core tests check which callbacks ran and in what order. Recorder turns each callback
 * into a "label.Callback" string in one list, and tests clear that list themselves before they
 * start. RegisterTestComponents must run before scene data names these types.
 */
#pragma once
// Small components that record their callbacks into a shared journal.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

#include <string>
#include <vector>

namespace testing_core {

// A local static in an inline function is one object for the whole program, so the components and
// the tests see the same list.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    std::string label = "r";
    int number = 0;
    float speed = 1.f;
    engine::GameObject* target = nullptr;
    Recorder* peer = nullptr;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Fire() { Note("Fire"); }
    // A recorder labelled "a" that is destroyed adds "a.OnDestroy".
    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

// Runs before Recorder, as composition roots do.
class EarlyRecorder : public Recorder {};

inline void RegisterTestComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<Recorder>("Recorder")
        .Field("label", &Recorder::label)
        .Field("number", &Recorder::number, 0, 100)
        .Field("speed", &Recorder::speed)
        .Field("target", &Recorder::target)
        .Field("peer", &Recorder::peer)
        .Method("Fire", &Recorder::Fire);
    r.Register<EarlyRecorder>("EarlyRecorder").Base<Recorder>().Order(-1000);
}

}  // namespace testing_core
