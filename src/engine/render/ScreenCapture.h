#pragma once
// Screen captures: the picture of the frame being made is written as a PNG once its rendering
// is finished (UI included). Without a renderer (headless) the request is logged and dropped.
// Requests belong to the engine they were made in.
#include <string>
#include <vector>

namespace engine {

class Engine;
struct PixelBuffer;

class ScreenCapture {
public:
    // Asks for the current frame to be written to `path` (a PNG file).
    static void CaptureScreenshot(const std::string& path);
    // Requests not yet served (the render system takes them at the end of its frame).
    static std::vector<std::string> TakePending();
    static std::vector<std::string> TakePending(Engine& e);
    static bool HasPending();
    static bool HasPending(Engine& e);
    // Writes a picture as PNG; false with the reason logged when the file cannot be written.
    static bool WritePng(const std::string& path, const PixelBuffer& pixels);
};

}  // namespace engine
