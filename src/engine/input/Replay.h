#pragma once
// A recorded list of taps and key presses by frame number, as replay files store it:
//   {"taps": [{"frame": 120, "x": 540, "y": 960}], "keys": [{"frame": 10, "key": "s"}]}
// Frames are engine frame numbers (the first frame is 1). Positions are in the 1080 x 1920
// portrait reference space with the origin at the bottom-left corner (like Input::MousePosition);
// they are scaled to the real screen when played; a tap without them is at the screen's centre. Optional "hold" gives the frames until the
// release (1 when absent). Other top-level keys are free for the writer's own notes.
// A file may hold at most MAX_TAPS taps and MAX_KEYS key presses, and at most MAX_HELD_TAPS taps
// held at once; beyond that it is refused (a level's solution has a few dozen taps).
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

struct ReplayTap {
    int64_t frame = 1;
    glm::vec2 position{540, 960};
    int hold = 1;
};

struct ReplayKey {
    int64_t frame = 1;
    std::string key;
    int hold = 1;
};

class Replay {
public:
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;
    static constexpr size_t MAX_TAPS = 10000;
    static constexpr size_t MAX_KEYS = 10000;
    static constexpr int MAX_HELD_TAPS = 10;

    std::vector<ReplayTap> taps;
    std::vector<ReplayKey> keys;

    // Reads a replay file; throws DataError naming the file and the JSON path of a bad entry.
    // Taps come out in the order of their frames (taps of one frame in the file's order).
    static Replay Load(const std::string& path);
    // The text of a replay file; `fileName` names the source in errors.
    static Replay FromText(const std::string& text, const std::string& fileName);
    // `fileName` names the source in errors.
    static Replay FromJson(const nlohmann::json& json, const std::string& fileName);
    nlohmann::json ToJson() const;
    // Writes the file whole or not at all (through a temporary file).
    void Save(const std::string& path) const;
};

}  // namespace engine
