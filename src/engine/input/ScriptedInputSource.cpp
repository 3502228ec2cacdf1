#include "engine/input/ScriptedInputSource.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Within a frame: releases of taps and keys, then single events in the order they were added,
// then presses, so a tap that starts where the previous one ends is a new press.
constexpr int RELEASE_ORDER = 0;
constexpr int EVENT_ORDER = 1;
constexpr int PRESS_ORDER = 2;
}  // namespace

ScriptedInputSource::ScriptedInputSource(const Replay& replay) {
    for (const ReplayTap& t : replay.taps) AddTap(t.frame, t.position, t.hold);
    for (const ReplayKey& k : replay.keys) AddKey(k.frame, k.key, k.hold);
}

void ScriptedInputSource::Schedule(int64_t frame, const InputEvent& event, int order) {
    byFrame[frame].push_back({event, order, nextSequence++});
}

int ScriptedInputSource::FreeFinger(int64_t from, int64_t to) {
    for (int finger = 0; finger < MAX_FINGERS; ++finger) {
        if (finger == static_cast<int>(fingerUse.size())) fingerUse.emplace_back();
        auto& uses = fingerUse[finger];
        // The ranges are disjoint: only the last one starting by `to` can reach into [from, to].
        auto next = uses.upper_bound(to);
        bool busy = next != uses.begin() && std::prev(next)->second >= from;
        if (!busy) {
            uses.emplace_hint(next, from, to);
            return finger;
        }
    }
    throw std::length_error("more than " + std::to_string(MAX_FINGERS) + " taps held at once at frame " +
                            std::to_string(from));
}

void ScriptedInputSource::AddTap(int64_t frame, glm::vec2 position, int holdFrames) {
    using T = InputEvent::Type;
    int64_t up = frame + std::max(1, holdFrames);
    int finger = FreeFinger(frame, up);
    Schedule(frame, InputEvent::Pointer(T::PointerMove, 0, position), PRESS_ORDER);
    Schedule(frame, InputEvent::Pointer(T::PointerDown, 0, position), PRESS_ORDER);
    Schedule(frame, InputEvent::Finger(T::TouchDown, finger, position), PRESS_ORDER);
    Schedule(up, InputEvent::Pointer(T::PointerUp, 0, position), RELEASE_ORDER);
    Schedule(up, InputEvent::Finger(T::TouchUp, finger, position), RELEASE_ORDER);
}

void ScriptedInputSource::AddKey(int64_t frame, const std::string& key, int holdFrames) {
    using T = InputEvent::Type;
    Schedule(frame, InputEvent::Key(T::KeyDown, key), PRESS_ORDER);
    Schedule(frame + std::max(1, holdFrames), InputEvent::Key(T::KeyUp, key), RELEASE_ORDER);
}

void ScriptedInputSource::AddEvent(int64_t frame, const InputEvent& event) {
    Schedule(frame, event, EVENT_ORDER);
}

void ScriptedInputSource::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    // Everything due: also events of frames that passed before the source was attached.
    while (!byFrame.empty() && byFrame.begin()->first <= static_cast<int64_t>(frame)) {
        auto& list = byFrame.begin()->second;
        // Sequences differ, so the order is total: an in-place sort, which needs no heap.
        std::sort(list.begin(), list.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        for (const Scheduled& s : list) {
            InputEvent e = s.event;
            e.position *= scale;
            out.push_back(std::move(e));
        }
        byFrame.erase(byFrame.begin());
    }
}

void ScriptedInputSource::SetScreenSize(int width, int height) {
    scale = {width / Replay::REFERENCE_WIDTH, height / Replay::REFERENCE_HEIGHT};
}

size_t ScriptedInputSource::PendingCount() const {
    size_t n = 0;
    for (const auto& [frame, list] : byFrame) n += list.size();
    return n;
}

int64_t ScriptedInputSource::LastFrame() const { return byFrame.empty() ? 0 : byFrame.rbegin()->first; }

}  // namespace engine
