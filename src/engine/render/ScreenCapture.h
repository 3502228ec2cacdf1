#pragma once
// Screen captures: the picture of the frame being made is written as a PNG once its rendering
// is finished (UI included). Without a renderer (headless) the request is logged and dropped.
#include <string>
#include <vector>

namespace engine {

struct PixelBuffer;

class ScreenCapture {
public:
    // Asks for the current frame to be written to `path` (a PNG file).
    static void CaptureScreenshot(const std::string& path);
    // Requests not yet served (the render system takes them at the end of its frame).
    static std::vector<std::string> TakePending();
    static bool HasPending();
    // Writes a picture as PNG; false with the reason logged when the file cannot be written.
    static bool WritePng(const std::string& path, const PixelBuffer& pixels);
};

}  // namespace engine
