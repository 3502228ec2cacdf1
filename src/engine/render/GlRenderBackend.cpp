/*
 * Draws views, shadow maps, particles and UI with OpenGL into an off-screen target, then copies
 * the result to the surface. A frame runs BeginFrame, RenderShadowMap where a light casts,
 * DrawView for a view, BeginUi to EndUi, then EndFrame, which resolves multisampling and leaves a
 * picture that ReadPixels can fetch. Mesh buffers and textures are created on first use and
 * cached. Scene and shadow passes refill one shared instance buffer, so each uploads its own list
 * before drawing. GL state such as depth mask, scissor and active texture unit carries over
 * between methods, and several of them set or restore it for the next.
 */
#include "engine/render/GlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/IRenderSurface.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include "engine/render/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// An upper limit: Init lowers it to what the driver offers.
constexpr int WANTED_SAMPLES = 4;
// Texture units are fixed for all programs: BuildPrograms writes them into the samplers once, and
// draws only bind textures to them.
constexpr GLuint UNIT_MAIN = 0;
constexpr GLuint UNIT_SHADOW = 1;

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Acts on the program in use, so the caller must have called Use on the one that owns the
// location.
void SetColor3(int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

// When Init fails, the unique_ptr destroys the half-built backend, so the destructor also has to
// cope with objects that were not created yet.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(IRenderSurface& surface, std::string& error) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(surface));
    if (!backend->Init(error)) return nullptr;
    return backend;
}

GlRenderBackend::GlRenderBackend(IRenderSurface& s) : surface(s), gles(s.IsGles()) {
    // A panel shown for the first time in play adds its vertices to those of the screen.
    uiVertices.reserve(RESERVED_UI_VERTICES);
}

// The context must be current for the deletes here and for the program members, whose own
// destructors run after this body. GL skips names that are 0.
GlRenderBackend::~GlRenderBackend() {
    surface.MakeCurrent();
    DestroyFrameTargets();
    for (auto& [mesh, b] : meshes) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ebo);
    }
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    GLuint buffers[] = {instanceVbo, particleQuadVbo, particleVbo, uiVbo};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {particleVao, skyVao, uiVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &whiteTexture);
    glDeleteTextures(1, &shadowDepth);
    glDeleteFramebuffers(1, &shadowFbo);
}

// The order matters: samples has to be known before CreateFrameTargets, which picks its layout by
// it, and the completeness check looks at whichever framebuffer that call leaves bound.
bool GlRenderBackend::Init(std::string& error) {
    surface.MakeCurrent();
    const GLubyte* version = glGetString(GL_VERSION);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    description = std::string(version ? reinterpret_cast<const char*>(version) : "?") + ", " +
                  (renderer ? reinterpret_cast<const char*>(renderer) : "?");
    if (!BuildPrograms(error)) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A driver limit of 8 gives 4, a limit of 2 gives 2, and 0 gives 1, which means drawing
    // straight into the resolve target without multisampling.
    samples = std::clamp<int>(maxSamples, 1, WANTED_SAMPLES);

    glGenBuffers(1, &instanceVbo);
    // Particles: a unit quad (triangle strip) and per-particle data.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &particleQuadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // Only enabled here: DrawParticles sets the pointers of 1 and 2 per batch. Divisor 1 makes
    // them advance once per particle, while attribute 0 runs through the four corners for each.
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);

    // Has no attributes at all, but the core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &skyVao);

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only one level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Used by DrawParticles for batches that bring no texture of their own.
    softDisc = Texture::SoftDisc(64);

    CreateShadowTarget();
    CreateFrameTargets(surface.Width(), surface.Height());
    // Checks the target views are drawn into: the multisampled one if there is one, otherwise the
    // resolve target.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the frame buffer cannot be created";
        return false;
    }
    glFrontFace(GL_CW);  // the view matrix flips z, which mirrors the winding on screen
    GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        error = "GL error " + std::to_string(glError) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Builds every program and stops at the first failure, with the error filled in by
// GlProgram::Build. Version line, precision lines and defines go in front of the source in that
// order, since #version must come first. GLSL ES gives fragment shaders no default precision for
// float or sampler2DShadow, hence the extra lines there.
bool GlRenderBackend::BuildPrograms(std::string& error) {
    std::string prefix = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2DShadow;\n"
                              : "#version 330 core\n";
    struct Entry {
        GlProgram* program;
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* defines;
    };
    // Lit and unlit share one source pair and differ only in the LIT define, so a change to the
    // mesh shaders affects both.
    Entry entries[] = {
        {&litProgram, "lit", glsl::MESH_VERTEX, glsl::MESH_FRAGMENT, "#define LIT 1\n"},
        {&unlitProgram, "unlit", glsl::MESH_VERTEX, glsl::MESH_FRAGMENT, "#define LIT 0\n"},
        {&shadowProgram, "shadow", glsl::SHADOW_VERTEX, glsl::SHADOW_FRAGMENT, ""},
        {&particleProgram, "particle", glsl::PARTICLE_VERTEX, glsl::PARTICLE_FRAGMENT, ""},
        {&skyProgram, "sky", glsl::SKY_VERTEX, glsl::SKY_FRAGMENT, ""},
        {&uiProgram, "ui", glsl::UI_VERTEX, glsl::UI_FRAGMENT, ""},
    };
    for (Entry& e : entries) {
        if (!e.program->Build(e.name, prefix + e.defines, e.vertex, e.fragment, error)) return false;
        // glUniform1i writes to the program in use. The value stays with the program, so this is
        // needed once; programs without one of these samplers get location -1, which GL ignores.
        e.program->Use();
        glUniform1i(e.program->Uniform("uMainTex"), UNIT_MAIN);
        glUniform1i(e.program->Uniform("uShadowMap"), UNIT_SHADOW);
    }
    glUseProgram(0);
    return true;
}

// Builds the colour target that EndFrame copies from and, with multisampling, a second framebuffer
// that the scene is drawn into. Sizes are raised to at least 1, as a surface may report 0 and an
// empty attachment makes a framebuffer incomplete. The framebuffer to draw into is left bound,
// which Init relies on.
void GlRenderBackend::CreateFrameTargets(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glGenTextures(1, &resolveColor);
    glBindTexture(GL_TEXTURE_2D, resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    if (samples > 1) {
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glGenRenderbuffers(1, &msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    } else {
        // Without multisampling the scene is drawn into the resolve target itself, so the depth
        // buffer has to be attached there. In the other case that target receives colour alone.
        glGenRenderbuffers(1, &resolveDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
    }
}

// Which objects exist depends on samples; the others are 0 and skipped by GL. Setting the names
// back to 0 keeps a second call harmless, and clearing frameDrawn makes ReadPixels refuse until
// something is drawn into the new targets.
void GlRenderBackend::DestroyFrameTargets() {
    GLuint fbos[] = {msaaFbo, resolveFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[] = {msaaColor, msaaDepth, resolveDepth};
    glDeleteRenderbuffers(3, rbs);
    glDeleteTextures(1, &resolveColor);
    msaaFbo = resolveFbo = msaaColor = msaaDepth = resolveDepth = resolveColor = 0;
    frameDrawn = false;
}

void GlRenderBackend::CreateShadowTarget() {
    glGenTextures(1, &shadowDepth);
    glBindTexture(GL_TEXTURE_2D, shadowDepth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of comparing a reference depth with the stored one instead
    // of the depth itself, as sampler2DShadow requires. With LEQUAL a reference of 0.6 passes
    // against a cleared texel of 1.0 (lit) and fails against a stored 0.4 (shadowed).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are switched off; desktop GL
    // 3.3 would otherwise call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // Until a light draws into it the map reads "lit everywhere".
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Asks the surface each time, so after a resize it can differ from width and height until the next
// BeginFrame.
glm::ivec2 GlRenderBackend::DrawableSize() const { return {surface.Width(), surface.Height()}; }

// Starts a frame: releases textures given up since the last one, follows the surface size, then
// binds and clears the draw target. Shadow and view passes rely on the context and targets set up
// here.
void GlRenderBackend::BeginFrame() {
    surface.MakeCurrent();
    stats = {};
    // GL names can only be deleted with the context current, so released ids wait in the queue
    // until now. An id that was not uploaded has no entry and is skipped.
    for (uint64_t id : GpuReleaseQueue::TakeTextures()) {
        auto it = textures.find(id);
        if (it == textures.end()) continue;
        glDeleteTextures(1, &it->second.id);
        textures.erase(it);
    }
    int w = surface.Width(), h = surface.Height();
    if (w != width || h != height) {
        DestroyFrameTargets();
        CreateFrameTargets(w, h);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 1 ? msaaFbo : resolveFbo);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth and colour masks, so all three are opened up
    // first; otherwise leftovers of the previous frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Returns the GL buffers of a mesh, creating them on the first request and handing back the same
// entry afterwards. The cache goes by the mesh's address. Creating one binds and then unbinds a
// vertex array, so callers bind the returned one themselves.
const GlRenderBackend::MeshBuffers& GlRenderBackend::MeshFor(const Mesh* mesh) {
    auto it = meshes.find(mesh);
    if (it != meshes.end()) return it->second;
    MeshBuffers b;
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, mesh->vertices.size() * sizeof(MeshVertex), mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &b.ebo);
    // The index buffer binding is stored in the vertex array, so it must be made while b.vao is
    // bound and not be undone before that is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.size() * sizeof(uint32_t), mesh->indices.data(), GL_STATIC_DRAW);
    // Eight per-instance locations: 3 to 6 for the model matrix columns, 7 to 9 for the normal
    // matrix, 10 for the colour. Their pointers are left to BindInstances, because they change
    // with each batch.
    for (GLuint loc = 3; loc <= 10; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    b.indexCount = static_cast<int>(mesh->indices.size());
    glBindVertexArray(0);
    return meshes.emplace(mesh, b).first->second;
}

// Needs the mesh's vertex array bound, since the pointers are stored in it, and instanceVbo
// already filled. GL 3.3 and GLES 3.0 have no draw call that takes a first instance, so the start
// goes into the offsets.
void GlRenderBackend::BindInstances(size_t firstInstance) {
    // Per-instance attributes point into the shared instance buffer at this batch's start.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // With glm's packed types an InstanceData takes 64 + 36 + 16 = 116 bytes; a batch starting at
    // instance 3 has base 348 and reads its first colour at 348 + 100 = 448.
    size_t base = firstInstance * sizeof(InstanceData);
    GLsizei stride = sizeof(InstanceData);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, model) + 16 * i));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, normal0)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, normal1)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, normal2)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
}

// Fills the GL texture from the CPU pixels, creating it if needed, and leaves it bound on the
// active unit. Expects four bytes per pixel, width times height of them.
void GlRenderBackend::UploadTexture(const Texture& texture, GpuTexture& gpu) {
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    int w = texture.Width(), h = texture.Height();
    // Rows go in bottom first, so texture coordinate (0, 0) is the image's bottom-left corner.
    std::vector<uint8_t> flipped(texture.Pixels().size());
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(texture.Pixels().data() + (h - 1 - y) * row, row, flipped.data() + y * row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    bool linear = texture.filter == TextureFilter::Linear;
    // Must follow the upload, as the smaller levels are computed from level 0. The trilinear
    // filter below needs the whole chain; nearest filtering reads level 0 alone.
    if (linear) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Marks the GL copy as current, so TextureFor leaves it alone until the texture's version
    // changes.
    gpu.version = texture.Version();
}

// Uploads ahead of the first draw, so the cost does not fall into a frame; the returned name is
// not needed here.
void GlRenderBackend::PrepareTexture(const Texture* texture) {
    // On the main unit, which every draw binds its own texture to.
    glActiveTexture(GL_TEXTURE0 + UNIT_MAIN);
    TextureFor(texture);
}

// Gives the GL name for a texture, uploading it first if its version differs from the copy on the
// GPU. No texture or one without pixels gives plain white, so callers need no special case. An
// upload binds to the active unit, so UNIT_MAIN has to be active or the shadow map's binding would
// be replaced.
uint32_t GlRenderBackend::TextureFor(const Texture* texture) {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return whiteTexture;
    GpuTexture& gpu = textures[texture->Id()];
    if (gpu.version != texture->Version()) UploadTexture(*texture, gpu);
    return gpu.id;
}

// Also sets depth writing: blended surfaces are still tested against depth but do not write it, so
// they don't hide what is drawn behind them later. Callers go back to Opaque when done, which
// turns writing on again.
void GlRenderBackend::SetBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case BlendMode::Alpha:
        // For a target alpha of 1 and a source alpha of 0.25 the result is 0.25 * 1 + 1 * 0.75 =
        // 1.
        glEnable(GL_BLEND);
        // Alpha of the picture stays 1, so captures come out opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Colour is added, scaled by source alpha; the factors ZERO and ONE keep the target's
        // alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
}

// Draws the casters' depth as seen from the light, then rebinds the frame's own target and
// viewport. It belongs after BeginFrame and before the DrawView that samples the map. Only mesh
// and instances of a batch count here: texture, blend mode and doubleSided are not looked at.
void GlRenderBackend::RenderShadowMap(const glm::mat4& lightViewProjection, const DrawList& casters) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The light's view has no z flip, so GL's back faces here are the faces toward the light:
    // the map holds the far sides of casters, which keeps lit surfaces clear of self-shadowing
    // (and costs half the triangles).
    glEnable(GL_CULL_FACE);
    shadowProgram.Use();
    glUniformMatrix4fv(shadowProgram.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Gives the buffer new storage on each upload, so the views that refill it later do not
    // disturb draws already issued from it.
    glBufferData(GL_ARRAY_BUFFER, casters.instances.size() * sizeof(InstanceData), casters.instances.data(), GL_STREAM_DRAW);
    for (const DrawBatch& b : casters.batches) {
        const MeshBuffers& mesh = MeshFor(b.mesh);
        glBindVertexArray(mesh.vao);
        BindInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, b.instanceCount);
        ++stats.shadowDrawCalls;
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 1 ? msaaFbo : resolveFbo);
    glViewport(0, 0, width, height);
}

// Restricts drawing to the view's rectangle and clears what its flags ask for. The scissor box is
// needed besides the viewport, because glClear ignores the viewport and would wipe other views in
// the same frame. Depth writing must be on for the depth clear to work.
void GlRenderBackend::ClearView(const ViewParams& view) {
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // A gradient sky needs all three: the Skybox flag, a material and the Sky shader kind.
    bool skyDrawn = view.clear == CameraClearFlags::Skybox && view.sky && view.sky->shader == ShaderKind::Sky;
    switch (view.clear) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        // A sky material with another shader kind gives its flat colour. In the other cases,
        // including a gradient sky that is drawn over it afterwards, the background colour is
        // used.
        Color c = view.clear == CameraClearFlags::Skybox && view.sky && !skyDrawn ? view.sky->color : view.background;
        glClearColor(c.r, c.g, c.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    // Keeps the colours already there, so this view is drawn on top of earlier ones whatever their
    // depth.
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    if (skyDrawn) DrawSky(*view.sky);
}

// Draws one triangle whose corners come from the vertex shader, as skyVao feeds it nothing. With
// the depth test off GL writes no depth either, so the cleared depth stays and the whole scene can
// be drawn over the sky. DrawView turns the test on again afterwards.
void GlRenderBackend::DrawSky(const Material& sky) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram.Use();
    SetColor3(skyProgram.Uniform("uTopColor"), sky.topColor);
    SetColor3(skyProgram.Uniform("uBottomColor"), sky.bottomColor);
    SetColor3(skyProgram.Uniform("uHorizonColor"), sky.horizonColor);
    glUniform1i(skyProgram.Uniform("uHasHorizon"), sky.hasHorizonColor ? 1 : 0);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// The program must be in use already. Modes are 0 for no fog, 1 linear, 2 exponential and 3 for
// any remaining one; density, start and end are passed in every mode.
void GlRenderBackend::SetFogUniforms(GlProgram& program, const SceneLighting& lighting) {
    int mode = !lighting.fog ? 0 : lighting.fogMode == FogMode::Linear ? 1 : lighting.fogMode == FogMode::Exponential ? 2 : 3;
    glUniform1i(program.Uniform("uFogMode"), mode);
    SetColor3(program.Uniform("uFogColor"), lighting.fogColor);
    glUniform3f(program.Uniform("uFogParams"), lighting.fogDensity, lighting.fogStart, lighting.fogEnd);
}

// Draws one view into the frame: clear and sky, then mesh batches, then particles, which are
// thereby tested against the depth of the opaque meshes. Afterwards scissor, blending and depth
// writing are back to what a following pass expects.
void GlRenderBackend::DrawView(const ViewParams& view, const SceneLighting& lighting, const DrawList& list) {
    frameDrawn = true;
    ClearView(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    DrawBatches(view, lighting, list);
    DrawParticles(view, lighting, list);
    SetBlend(BlendMode::Opaque);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderBackend::DrawBatches(const ViewParams& view, const SceneLighting& lighting, const DrawList& list) {
    if (list.batches.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, list.instances.size() * sizeof(InstanceData), list.instances.data(), GL_STREAM_DRAW);
    glm::mat4 viewProjection = view.projection * view.view;
    glActiveTexture(GL_TEXTURE0 + UNIT_SHADOW);
    glBindTexture(GL_TEXTURE_2D, shadowDepth);
    // Batches may switch between the two programs, and uniforms belong to a program, so both get
    // the view, shadow and fog values up front. Names a program lacks are ignored.
    for (GlProgram* program : {&litProgram, &unlitProgram}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(program->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
        glUniformMatrix4fv(program->Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(lighting.shadowMatrix));
        glUniform1f(program->Uniform("uShadowNormalOffset"), lighting.shadowNormalOffset);
        SetFogUniforms(*program, lighting);
    }
    litProgram.Use();
    // Without a light the colour is black, which leaves the ambient part, and the direction is
    // still a proper unit vector.
    glm::vec3 toLight = lighting.hasLight ? lighting.toLight : glm::vec3(0, 1, 0);
    glUniform3f(litProgram.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    Color light = lighting.hasLight ? lighting.lightColor : Color::Black();
    SetColor3(litProgram.Uniform("uLightColor"), light);
    SetColor3(litProgram.Uniform("uAmbient"), lighting.ambient);
    glUniform1f(litProgram.Uniform("uShadowStrength"), lighting.shadowStrength);
    // Width of one shadow map texel in texture coordinates; a map of 2048 would give about
    // 0.00049. The 1.f keeps it from being an integer division.
    glUniform1f(litProgram.Uniform("uShadowTexel"), 1.f / SHADOW_MAP_SIZE);
    int shadowMode = lighting.shadows == LightShadows::Hard ? 1 : lighting.shadows == LightShadows::Soft ? 2 : 0;

    // Back from the shadow unit, so that the texture binds and uploads in the loop do not replace
    // the shadow map.
    glActiveTexture(GL_TEXTURE0 + UNIT_MAIN);
    GlProgram* current = nullptr;
    // Keeps the list's order, which transparent batches depend on, and only saves repeated program
    // switches.
    for (const DrawBatch& b : list.batches) {
        GlProgram* program = b.shader == ShaderKind::Lit ? &litProgram : &unlitProgram;
        if (program != current) {
            program->Use();
            current = program;
        }
        // Set for each lit batch, since the uniform keeps its last value and receiveShadows can
        // differ from one batch to the next.
        if (program == &litProgram) glUniform1i(litProgram.Uniform("uShadowMode"), b.receiveShadows ? shadowMode : 0);
        glUniform4fv(program->Uniform("uUvTransform"), 1, glm::value_ptr(b.uvTransform));
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        SetBlend(b.blend);
        if (b.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const MeshBuffers& mesh = MeshFor(b.mesh);
        glBindVertexArray(mesh.vao);
        BindInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, b.instanceCount);
        ++stats.drawCalls;
        stats.instances += static_cast<int>(b.instanceCount);
        // A cube of 36 indices drawn 10 times counts as 36 / 3 * 10 = 120 triangles.
        stats.triangles += mesh.indexCount / 3 * static_cast<int>(b.instanceCount);
    }
}

// Draws each particle as an instance of the unit quad, with the camera's right and up vectors
// passed along for turning it toward the viewer. All batches share one upload and pick their part
// by offset.
void GlRenderBackend::DrawParticles(const ViewParams& view, const SceneLighting& lighting, const DrawList& list) {
    if (list.particleBatches.empty()) return;
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, list.particles.size() * sizeof(ParticleInstance), list.particles.data(), GL_STREAM_DRAW);
    particleProgram.Use();
    glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(particleProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(particleProgram.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniform3fv(particleProgram.Uniform("uCameraRight"), 1, glm::value_ptr(view.cameraRight));
    glUniform3fv(particleProgram.Uniform("uCameraUp"), 1, glm::value_ptr(view.cameraUp));
    SetFogUniforms(particleProgram, lighting);
    glActiveTexture(GL_TEXTURE0 + UNIT_MAIN);
    for (const ParticleBatch& b : list.particleBatches) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture ? b.texture : softDisc.get()));
        glUniform1i(particleProgram.Uniform("uAdditive"), b.blend == BlendMode::Additive ? 1 : 0);
        // Particles have no opaque mode: anything but Additive is blended by alpha.
        SetBlend(b.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha);
        size_t base = b.first * sizeof(ParticleInstance);
        // Four floats starting at position, so the fourth is the size; ParticleInstance must keep
        // size directly behind position. With 32 bytes per particle, a batch with first = 5 starts
        // at 160 and its colours at 176.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(base + offsetof(ParticleInstance, position)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(base + offsetof(ParticleInstance, color)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, b.count);
        ++stats.drawCalls;
        stats.particles += static_cast<int>(b.count);
    }
}

// Sets up drawing over the whole frame in pixels, without depth test or culling, so later
// triangles cover earlier ones. Views have to be drawn before it. Triangles then arrive through
// the returned target until EndUi.
IUiTarget& GlRenderBackend::BeginUi() {
    frameDrawn = true;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Alpha);
    uiProgram.Use();
    glUniform2f(uiProgram.Uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0 + UNIT_MAIN);
    uiVertices.clear();
    uiTexture = nullptr;
    return *this;
}

// Collects triangles and draws only when the texture changes, which keeps the order of the calls.
// Textures A, A, B, A end up as three draws. Vertices are copied, but the texture is held by
// pointer and must live until the flush. Count should be a multiple of 3, or the triangles that
// follow in the batch are cut wrongly.
void GlRenderBackend::DrawUiTriangles(const Texture* texture, const UiVertex* vertices, size_t count) {
    if (texture != uiTexture) {
        FlushUi();
        uiTexture = texture;
    }
    uiVertices.insert(uiVertices.end(), vertices, vertices + count);
}

void GlRenderBackend::FlushUi() {
    // Nothing is pending on the first texture change after BeginUi, so no empty draw is issued.
    if (uiVertices.empty()) return;
    uiProgram.Use();
    glBindTexture(GL_TEXTURE_2D, TextureFor(uiTexture));
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, uiVertices.size() * sizeof(UiVertex), uiVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices.size()));
    ++stats.drawCalls;
    uiVertices.clear();
}

// The last batch has no texture change to trigger it and is drawn here. Then the state that
// BeginUi changed for blending and depth goes back.
void GlRenderBackend::EndUi() {
    FlushUi();
    glBindVertexArray(0);
    SetBlend(BlendMode::Opaque);
    glEnable(GL_DEPTH_TEST);
}

// Resolves the samples into resolveFbo and copies that to the surface. Two steps, because a
// multisampled blit cannot scale, while the second one can if the surface changed size since
// BeginFrame. The resolved picture stays for ReadPixels.
void GlRenderBackend::EndFrame() {
    if (samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int screenW = surface.Width(), screenH = surface.Height();
    glBlitFramebuffer(0, 0, width, height, 0, 0, screenW, screenH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frameDrawn = true;
    // GL keeps errors until asked, so this may stem from any call since the last check; the frame
    // goes on and the error is only logged.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) Log::Error("Renderer: GL error " + std::to_string(err) + " in the frame");
}

// Waits until the GPU has carried out all commands issued so far.
void GlRenderBackend::Finish() { glFinish(); }

// Copies the resolved picture into out as RGBA, top row first, and returns false with out
// untouched if nothing was drawn since the targets were made. With multisampling the picture
// arrives in EndFrame, so the call belongs after that.
bool GlRenderBackend::ReadPixels(PixelBuffer& out) {
    if (!frameDrawn || !resolveFbo) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; pictures start at the top.
    out.width = width;
    out.height = height;
    out.rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < height; ++y) std::copy_n(raw.data() + (height - 1 - y) * row, row, out.rgba.data() + y * row);
    // Every fourth byte is alpha; setting it to 255 makes the picture opaque whatever blending
    // left there.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace engine
