#pragma once
// GLSL of the GL back-end. Sources start without a #version line: the back-end prefixes
// "#version 330 core" or "#version 300 es" with precision statements, so each builds for both.
namespace engine::glsl {

extern const char* const MESH_VERTEX;    // lit and unlit meshes (define LIT 0 or 1)
extern const char* const MESH_FRAGMENT;
extern const char* const SHADOW_VERTEX;  // depth-only pass into the shadow map
extern const char* const SHADOW_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace engine::glsl
