#pragma once
// Size of the screen (the drawable) in pixels. The render system updates it each frame; without
// a renderer it keeps the size it was given (540 × 960 unless set).
namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace engine
