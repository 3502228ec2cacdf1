#pragma once
// The GL entry points the renderer calls: through epoxy on the desktop, which loads whichever of
// desktop GL and GLES the context is; in the browser straight from emscripten's GLES 3 headers
// (WebGL 2), which the renderer's GLES path stays within.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
