// The replay loader on any text: a replay, or a DataError; a loaded replay then plays through the
// scripted input source without a fault.
#include "engine/data/DataError.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Replay replay;
    try {
        replay = engine::Replay::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    engine::ScriptedInputSource source(replay);
    source.SetScreenSize(540, 960);
    std::vector<engine::InputEvent> events;
    // The first frames one by one, then everything left at once.
    for (uint64_t frame = 1; frame <= 8; ++frame) source.Poll(frame, events);
    source.Poll(UINT64_MAX, events);
    return source.PendingCount() == 0 ? 0 : -1;
}
