/*
 * GLSL text for the mesh, shadow, particle, sky and UI passes of the GL back-end. Each vertex
 * shader passes its out variables to the fragment shader after it, so names and types within a
 * pair must agree. Attribute locations and uniform names form the contract with the code that sets
 * up vertex arrays and uniforms. The fog functions join the mesh and particle fragment shaders as
 * adjacent string literals, which the C++ compiler merges into one source.
 */
#include "engine/render/GlShaderSources.h"

namespace engine::glsl {

// Fog shared by the surface shaders: uFogMode 0 off, 1 linear, 2 exponential, 3 squared.
#define FOG_FUNCTIONS                                                      \
    "uniform int uFogMode;\n"                                              \
    "uniform vec3 uFogColor;\n"                                            \
    "uniform vec3 uFogParams; // density, start, end\n"                    \
    "float FogFactor(float d) {\n"                                         \
    "    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);\n" \
    "    if (uFogMode == 2) return clamp(exp(-uFogParams.x * d), 0.0, 1.0);\n" \
    "    if (uFogMode == 3) { float k = uFogParams.x * d; return clamp(exp(-k * k), 0.0, 1.0); }\n" \
    "    return 1.0;\n"                                                    \
    "}\n"

// Texture coordinates are scaled first and shifted second: with a uUvTransform of (2, 2, 0.5, 0),
// the point (0.25, 1) becomes (1, 2). The normal has its own per-instance matrix and is normalised
// afterwards, because the shadow offset along it must not grow with the object's scale.
// vViewDistance is the straight distance to the eye rather than the depth, so fog at a vertex
// stays the same when the camera only turns.
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;

uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec4 uUvTransform;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowCoord;
out float vViewDistance;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vNormal = n;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = iColor;
    // Looking the shadow up a little off the surface keeps lit faces free of self-shadowing.
    vShadowCoord = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vViewDistance = length((uView * world).xyz);
    gl_Position = uViewProjection * world;
}
)";

// ShadowFactor returns 1 for lit and 0 for shadowed, and points outside the map count as lit.
// Shadow dims just the light term: with ambient 0.4, light 1, ndl 0.5 and strength 0.6, a fully
// shadowed point gets 0.4 + 0.5 * 0.4 = 0.6 instead of 0.9. Faces turned away from the light skip
// the lookup, since their light term is zero anyway. Back faces flip the normal so that both sides
// of a thin surface are lit. Fog changes the colour but leaves alpha alone.
const char* const MESH_FRAGMENT = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowCoord;
in float vViewDistance;

uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;  // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform float uShadowTexel;
)" FOG_FUNCTIONS R"(
out vec4 fragColor;

float ShadowFactor() {
    vec3 c = vShadowCoord.xyz / vShadowCoord.w;
    if (uShadowMode == 0 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    if (uShadowMode == 1) return texture(uShadowMap, c);
    // Four filtered 2 x 2 comparisons around the point: an edge about four texels wide.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(c.xy + vec2(-0.8, -0.8) * uShadowTexel, c.z));
    sum += texture(uShadowMap, vec3(c.xy + vec2(0.8, -0.8) * uShadowTexel, c.z));
    sum += texture(uShadowMap, vec3(c.xy + vec2(-0.8, 0.8) * uShadowTexel, c.z));
    sum += texture(uShadowMap, vec3(c.xy + vec2(0.8, 0.8) * uShadowTexel, c.z));
    return sum * 0.25;
}

void main() {
    vec4 albedo = texture(uMainTex, vUv) * vColor;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uToLight), 0.0);
    float shadow = ndl > 0.0 ? ShadowFactor() : 1.0;
    vec3 color = albedo.rgb * (uAmbient + uLightColor * ndl * mix(1.0, shadow, uShadowStrength));
#else
    vec3 color = albedo.rgb;
#endif
    color = mix(uFogColor, color, FogFactor(vViewDistance));
    fragColor = vec4(color, albedo.a);
}
)";

// The attribute locations match those of MESH_VERTEX, so the same vertex array can feed both
// passes. Move a location in one shader and it must move in the other.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// No colour is written; the rasteriser stores the depth by itself.
const char* const SHADOW_FRAGMENT = R"(
void main() {}
)";

// Turns a corner into a quad that faces the camera. Corners run from -0.5 to 0.5, which makes
// iPositionSize.w the full side length and aCorner + 0.5 a texture coordinate in 0..1. With size
// 2, the corner (0.5, -0.5) lands one unit right of the centre and one below it.
const char* const PARTICLE_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
out float vViewDistance;
void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor;
    vViewDistance = length((uView * vec4(world, 1.0)).xyz);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Mixing additive particles toward the fog colour would add that colour to the picture and make
// distant ones glow, so they are scaled toward black instead.
const char* const PARTICLE_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in float vViewDistance;
uniform sampler2D uMainTex;
uniform int uAdditive;
)" FOG_FUNCTIONS R"(
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * vColor;
    float f = FogFactor(vViewDistance);
    // Additive light fades out in fog; blended smoke takes on the fog colour.
    if (uAdditive == 1) c.rgb *= f; else c.rgb = mix(uFogColor, c.rgb, f);
    fragColor = c;
}
)";

// Needs no vertex attributes: vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3). vHeight is
// 0 at the bottom edge of the viewport and 1 at the top, reaching 2 only at the off-screen corner.
// The depth is mid-range rather than far, so storing it would hide distant geometry drawn later.
const char* const SKY_VERTEX = R"(
out float vHeight;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// With a horizon colour the gradient has two halves: t = 0.25 is an even mix of bottom and
// horizon, t = 0.75 of horizon and top. The noise repeats every 2 x 2 pixels with offsets of
// -0.375, 0.125, -0.125 and 0.375 steps, which sum to zero and so keep the average brightness.
const char* const SKY_FRAGMENT = R"(
in float vHeight;
uniform vec3 uTopColor;
uniform vec3 uBottomColor;
uniform vec3 uHorizonColor;
uniform int uHasHorizon;
out vec4 fragColor;
void main() {
    float t = clamp(vHeight, 0.0, 1.0);
    vec3 c;
    if (uHasHorizon == 1)
        c = t < 0.5 ? mix(uBottomColor, uHorizonColor, t * 2.0) : mix(uHorizonColor, uTopColor, t * 2.0 - 1.0);
    else
        c = mix(uBottomColor, uTopColor, t);
    // Half a step of ordered noise hides 8-bit banding in long gradients.
    vec2 q = floor(mod(gl_FragCoord.xy, 2.0));
    c += (q.x * 0.5 + q.y * 0.25 - 0.375) / 255.0;
    fragColor = vec4(c, 1.0);
}
)";

// Positions are in pixels from the top-left with y down. On an 800 x 600 screen, (0, 0) maps to
// (-1, 1), (400, 300) to the centre and (800, 600) to (1, -1).
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);  // textures are stored bottom row first
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// A white texture leaves the vertex colour unchanged, so plain shapes and textured ones can share
// this shader.
const char* const UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv) * vColor;
}
)";

}  // namespace engine::glsl
