#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 back-end. Draws into its own 4x multisampled framebuffer
// (when the context offers samples), resolves it into a plain one that screen captures read,
// and copies that to the context's back buffer at the end of the frame. Meshes of equal state
// draw as one instanced call.
#include "engine/render/GlProgram.h"
#include "engine/render/IRenderBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class IRenderSurface;

class GlRenderBackend : public IRenderBackend, private IUiTarget {
public:
    // nullptr with `error` set when the shaders or framebuffers cannot be made.
    static std::unique_ptr<GlRenderBackend> Create(IRenderSurface& surface, std::string& error);
    ~GlRenderBackend() override;

    glm::ivec2 DrawableSize() const override;
    void BeginFrame() override;
    int ShadowMapSize() const override { return SHADOW_MAP_SIZE; }
    void RenderShadowMap(const glm::mat4& lightViewProjection, const DrawList& casters) override;
    void DrawView(const ViewParams& view, const SceneLighting& lighting, const DrawList& list) override;
    IUiTarget& BeginUi() override;
    void EndUi() override;
    void EndFrame() override;
    bool ReadPixels(PixelBuffer& out) override;
    const RenderStats& Stats() const override { return stats; }
    void Finish() override;
    void PrepareTexture(const Texture* texture) override;

    // Samples per pixel of the frame target (1 without multisampling).
    int Samples() const { return samples; }
    // The driver's GL version and renderer, e.g. "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (...)".
    const std::string& Description() const { return description; }

private:
    static constexpr int SHADOW_MAP_SIZE = 1024;

    struct MeshBuffers {
        uint32_t vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        uint32_t id = 0;
        uint64_t version = 0;
    };

    explicit GlRenderBackend(IRenderSurface& surface);
    std::string description;
    bool Init(std::string& error);
    bool BuildPrograms(std::string& error);
    void CreateFrameTargets(int width, int height);
    void DestroyFrameTargets();
    void CreateShadowTarget();
    const MeshBuffers& MeshFor(const Mesh* mesh);
    uint32_t TextureFor(const Texture* texture);
    void UploadTexture(const Texture& texture, GpuTexture& gpu);
    void BindInstances(size_t firstInstance);
    void ClearView(const ViewParams& view);
    void DrawSky(const Material& sky);
    void DrawBatches(const ViewParams& view, const SceneLighting& lighting, const DrawList& list);
    void DrawParticles(const ViewParams& view, const SceneLighting& lighting, const DrawList& list);
    void SetBlend(BlendMode mode);
    void SetFogUniforms(GlProgram& program, const SceneLighting& lighting);
    void DrawUiTriangles(const Texture* texture, const UiVertex* vertices, size_t count) override;
    void FlushUi();

    IRenderSurface& surface;
    bool gles = false;
    int samples = 1;
    int width = 0, height = 0;
    uint32_t msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    uint32_t resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    uint32_t shadowFbo = 0, shadowDepth = 0;
    uint32_t instanceVbo = 0;
    uint32_t particleVao = 0, particleQuadVbo = 0, particleVbo = 0;
    uint32_t skyVao = 0;
    uint32_t uiVao = 0, uiVbo = 0;
    uint32_t whiteTexture = 0;
    std::unique_ptr<Texture> softDisc;
    bool frameDrawn = false;

    GlProgram litProgram, unlitProgram, shadowProgram, particleProgram, skyProgram, uiProgram;
    std::unordered_map<const Mesh*, MeshBuffers> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;

    static constexpr size_t RESERVED_UI_VERTICES = 8192;
    std::vector<UiVertex> uiVertices;
    const Texture* uiTexture = nullptr;
    RenderStats stats;
};

}  // namespace engine
