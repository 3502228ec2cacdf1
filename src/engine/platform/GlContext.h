#pragma once
// An OpenGL context with its drawable: a window, or an off-screen surface (SDL's "offscreen"
// video driver, EGL on Mesa) for runs without a display. Asks for OpenGL 3.3 core and falls
// back to OpenGL ES 3.0.
#include "engine/render/IRenderSurface.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

enum class GlContextMode { Window, Offscreen };
// Which APIs to try: desktop GL 3.3 core first and GLES 3.0 after it, or only one of them.
enum class GlApi { Any, DesktopOnly, GlesOnly };

class GlContext : public IRenderSurface {
public:
    // nullptr with `error` set when no context can be made.
    static std::unique_ptr<GlContext> Create(int width, int height, GlContextMode mode, std::string& error,
                                             GlApi api = GlApi::Any);
    ~GlContext() override;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Drawable size in pixels (follows the window).
    int Width() const override;
    int Height() const override;
    bool IsGles() const override { return gles; }
    GlContextMode Mode() const { return mode; }

    void MakeCurrent() override;
    // Shows the finished frame (window) or ends it (off-screen).
    void SwapBuffers() override;
    void SetTitle(const std::string& title);
    // In a browser page: the window takes the size the page gives the canvas (its box on the page)
    // at the screen's pixel ratio, so a resize or a turn of the phone keeps the picture sharp and
    // in shape. Nothing to do elsewhere.
    void FollowPageCanvas();

private:
    GlContext() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = false;
    GlContextMode mode = GlContextMode::Window;
};

}  // namespace engine
