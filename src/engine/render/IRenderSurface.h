#pragma once
// Where the GL back-end draws: a GL context and its drawable. The platform shell's contexts
// implement it, so the renderer needs nothing of the shell and the shell stays out of game code.
namespace engine {

class IRenderSurface {
public:
    virtual ~IRenderSurface() = default;

    // Makes the surface's GL context current on the calling thread.
    virtual void MakeCurrent() = 0;
    // Drawable size in pixels (follows the window).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // OpenGL ES rather than desktop GL: the shaders and some formats differ.
    virtual bool IsGles() const = 0;
    // Shows the finished frame (window) or ends it (off-screen).
    virtual void SwapBuffers() = 0;
};

}  // namespace engine
