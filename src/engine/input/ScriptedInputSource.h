#pragma once
// Plays a script of input events by engine frame number (headless runs, replays, tests).
// A tap at frame N presses pointer button 0 and puts finger down at N and lets go at N + hold,
// so both pointer readers and touch readers see it. Positions are in the 1080 x 1920 reference
// space (origin bottom-left) and are scaled to the screen size the source is told.
#include "engine/input/IInputSource.h"
#include "engine/input/Replay.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class ScriptedInputSource : public IInputSource {
public:
    // Taps held at once, like the fingers a touch screen follows.
    static constexpr int MAX_FINGERS = Replay::MAX_HELD_TAPS;

    ScriptedInputSource() = default;
    explicit ScriptedInputSource(const Replay& replay);

    // Throws std::length_error when MAX_FINGERS other taps are held over the tap's frames (a
    // replay file is refused with that error when it is loaded).
    void AddTap(int64_t frame, glm::vec2 referencePosition, int holdFrames = 1);
    void AddKey(int64_t frame, const std::string& key, int holdFrames = 1);
    // Any event, played in the order added; a position in it is in reference space too.
    void AddEvent(int64_t frame, const InputEvent& event);

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    void SetScreenSize(int width, int height) override;

    // Events not yet played.
    size_t PendingCount() const;
    // The last frame that holds an event, 0 when empty.
    int64_t LastFrame() const;

private:
    struct Scheduled {
        InputEvent event;
        int order;  // see Poll
        uint64_t sequence;
    };
    void Schedule(int64_t frame, const InputEvent& event, int order);
    int FreeFinger(int64_t from, int64_t to);

    std::map<int64_t, std::vector<Scheduled>> byFrame;
    // Per finger, the frame ranges it is down (first frame -> last frame, disjoint), so overlapping
    // taps get different fingers and finding a free one does not look at every tap made so far.
    std::vector<std::map<int64_t, int64_t>> fingerUse;
    uint64_t nextSequence = 0;
    glm::vec2 scale{1, 1};
};

}  // namespace engine
