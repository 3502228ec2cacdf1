/*
 * Queues screenshot paths per engine until a rendered frame can supply the pixels: a request only
 * stores its path, the renderer later takes the whole queue, and WritePng saves the picture under
 * each path.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/StbImage.h"

#include <utility>

namespace engine {

namespace {
struct PendingCaptures {
    std::vector<std::string> paths;
};
std::vector<std::string>& Pending(Engine& e) { return e.State<PendingCaptures>().paths; }
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Error("Screen capture: no file name given");
        return;
    }
    Pending(Engine::Current()).push_back(path);
}

std::vector<std::string> ScreenCapture::TakePending() { return TakePending(Engine::Current()); }
// Hands over the queue and leaves an empty one, so a request is taken once, even if writing its
// file fails later.
std::vector<std::string> ScreenCapture::TakePending(Engine& e) { return std::exchange(Pending(e), {}); }

bool ScreenCapture::HasPending() { return HasPending(Engine::Current()); }
bool ScreenCapture::HasPending(Engine& e) { return !Pending(e).empty(); }

bool ScreenCapture::WritePng(const std::string& path, const PixelBuffer& pixels) {
    // Without pixels or with a side of zero, nothing is passed to the encoder.
    if (pixels.Empty() || pixels.width <= 0 || pixels.height <= 0) {
        Log::Error("Screen capture " + path + ": there is no picture to write");
        return false;
    }
    if (!stb::WritePng(path, pixels.width, pixels.height, pixels.rgba.data())) {
        Log::Error("Screen capture " + path + ": the file cannot be written");
        return false;
    }
    Log::Info("Screen capture written to " + path);
    return true;
}

}  // namespace engine
