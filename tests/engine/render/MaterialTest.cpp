/*
 * Tests materials and textures from loading to their use by renderers. Resources hands out one
 * shared object per path, while a renderer draws with its own instance, its shared material or a
 * built-in one, plus an optional colour override. Several tests change one of these and check that
 * the shared material and other renderers keep their values. Instances made for a renderer outlive
 * it, and the scene test follows how long they are kept.
 */
#include "RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace render_test;

namespace {

using MaterialTest = EngineTest;

TEST_F(MaterialTest, LoadsEveryPropertyOfAMaterialFile) {
    Material* m = Resources::LoadAsset<Material>("Materials/Tiled");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader, ShaderKind::Unlit);
    EXPECT_EQ(m->color, Color(1, 128 / 255.f, 0, 1));
    EXPECT_EQ(m->tiling, glm::vec2(2, 3));
    EXPECT_EQ(m->offset, glm::vec2(0.25f, 0.5f));
    ASSERT_NE(m->mainTexture, nullptr);
    // The texture named in the material file is the very object that a direct load returns, so
    // textures are shared by path as well.
    EXPECT_EQ(m->mainTexture, Resources::LoadAsset<Texture>("Textures/Checker"));
    EXPECT_EQ(Resources::LoadAsset<Material>("Materials/Tiled"), m);  // loaded once
    Material* sky = Resources::LoadAsset<Material>("Materials/Sky");
    EXPECT_EQ(sky->shader, ShaderKind::Sky);
    EXPECT_EQ(sky->topColor, Color(0.18f, 0.45f, 0.9f));
}

TEST_F(MaterialTest, PngTexturesKeepTheirRowsTopFirst) {
    Texture* t = Resources::LoadAsset<Texture>("Textures/Checker");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(t->Height(), 2);
    // Row 0 is the top row of the image, so y runs downward here.
    EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(2, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(t->GetPixel(1, 1), Color(1, 1, 0, 1));
    EXPECT_NEAR(t->GetPixel(3, 1).a, 128 / 255.f, 1e-6f);
}

TEST_F(MaterialTest, BadMaterialFilesNameTheFileAndTheKey) {
    // A message consists of the file, the JSON pointer to the value and the reason: /color/1 is
    // the second channel, and a bare / stands for the whole document. When a texture fails, the
    // material's message encloses the texture's own in brackets, so both files are named.
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"Materials/BadShader", "Materials/BadShader.json: /shader: unknown value \"glow\"; expected one of lit, unlit, particle, sky"},
        {"Materials/BadKey", "Materials/BadKey.json: /colour: unknown material key \"colour\""},
        {"Materials/BadColor", "Materials/BadColor.json: /color/1: expected a number"},
        {"Materials/BadTiling", "Materials/BadTiling.json: /tiling: expected an array of 2 numbers"},
        {"Materials/NotAnObject", "Materials/NotAnObject.json: /: a material is an object"},
        {"Materials/Broken", "Materials/Broken.json: /: not valid JSON"},
        {"Materials/MissingTexture", "Materials/MissingTexture.json: /texture: asset \"Textures/Missing\" cannot be loaded (Textures/Missing.png: /: texture file not found)"},
        {"Materials/CorruptTexture", "Materials/CorruptTexture.json: /texture: asset \"Textures/Corrupt\" cannot be loaded (Textures/Corrupt.png: /: cannot decode the image"},
        {"Materials/Absent", "Materials/Absent.json: /: cannot open the file"},
    };
    for (const Case& c : cases) {
        try {
            Resources::LoadAsset<Material>(c.path);
            // Reached only when the load succeeds, which for these files is the failure.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const DataError& e) {
            // Matching part of the text lets a row stop early, as the one for the corrupt image
            // does after "cannot decode the image".
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(MaterialTest, OwnInstanceIsACopyThatLeavesTheSharedMaterialAlone) {
    Material* red = Resources::LoadAsset<Material>("Materials/Red");
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->material = b->material = red;
    // The first call copies the shared material into an instance for this renderer alone. b still
    // uses the shared one, so the green set on the copy below changes neither red nor b.
    Material* own = a->GetMaterial();
    ASSERT_NE(own, red);
    EXPECT_EQ(own, a->GetMaterial());  // made once
    EXPECT_EQ(own->color, red->color);
    own->color = Color(0, 1, 0);
    EXPECT_EQ(red->color, Color(0.9f, 0.08f, 0.06f));
    EXPECT_EQ(a->EffectiveMaterial(), own);
    EXPECT_EQ(b->EffectiveMaterial(), red);
    // The shared material stays on record while an instance is in effect.
    EXPECT_EQ(a->GetSharedMaterial(), red);
    // Setting a shared material drops the instance, even when it is the same material as before,
    // so this is the way back from own to red.
    a->SetSharedMaterial(red);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_EQ(a->EffectiveMaterial(), red);
}

TEST_F(MaterialTest, InstanceOutlivesTheRendererThatMadeIt) {
    // Debris takes the material of the prop it replaces, and the prop is destroyed.
    auto* prop = GameObject::Create("Prop")->AddComponent<MeshRenderer>();
    Material* own = prop->GetMaterial();
    own->color = Color(0.2f, 0.4f, 0.6f);
    Object::Destroy(prop->gameObject());
    // The frame carries out the destruction, so from here on own is used after the renderer that
    // made it is gone. That works because the instance is kept beyond its renderer.
    eng.RunFrame(1.f / 60);
    auto* debris = GameObject::Create("Debris")->AddComponent<MeshRenderer>();
    debris->SetMaterial(own);
    EXPECT_EQ(debris->EffectiveMaterial()->color, Color(0.2f, 0.4f, 0.6f));
}

TEST_F(MaterialTest, KeptInstancesGoWithTheLastRunningScene) {
    // Kept for ever, they added up over an hour of level loads.
    SceneManager::CreateScene("Other");
    // Each pass makes one instance and destroys its renderer, which gives the three that
    // KeptInstances counts after the frame.
    for (int i = 0; i < 3; ++i) {
        auto* prop = GameObject::Create("Prop")->AddComponent<MeshRenderer>();
        prop->GetMaterial();
        Object::Destroy(prop->gameObject());
    }
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(Resources::KeptInstances(), 3u);
    std::vector<std::string> names;
    // The names are copied first, so that unloading scenes does not disturb the list being walked.
    for (const auto& scene : eng.Scenes()) names.push_back(scene->Name());
    ASSERT_GE(names.size(), 2u);
    for (const std::string& name : names) {
        SceneManager::UnloadSceneAsync(name);
        eng.RunFrame(1.f / 60);
        // Comparing addresses tells the last element from the rest, even if two names were equal.
        // After each earlier unload the count must still be 3; only the last one brings it to 0.
        if (&name != &names.back()) {
            EXPECT_EQ(Resources::KeptInstances(), 3u) << "a scene still runs whose objects may hold them";
        }
    }
    EXPECT_EQ(Resources::KeptInstances(), 0u);
}

TEST_F(MaterialTest, ColourOverrideIsPerRenderer) {
    Material* red = Resources::LoadAsset<Material>("Materials/Red");
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->material = b->material = red;
    // The override belongs to the renderer, so it touches neither red nor b and makes no material
    // instance. Clearing it brings the material's colour back.
    a->SetColorOverride(Color(0, 0, 1));
    EXPECT_EQ(a->EffectiveColor(), Color(0, 0, 1));
    EXPECT_EQ(b->EffectiveColor(), red->color);
    EXPECT_EQ(red->color, Color(0.9f, 0.08f, 0.06f));
    EXPECT_FALSE(a->HasMaterialInstance());
    a->ClearColorOverride();
    EXPECT_EQ(a->EffectiveColor(), red->color);
}

TEST_F(MaterialTest, BuiltInMaterialsWhenNoneIsSet) {
    // The fallback depends on the kind of renderer: lit for a mesh, unlit for a sprite.
    auto* mesh = GameObject::Create("M")->AddComponent<MeshRenderer>();
    auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(mesh->EffectiveMaterial()->shader, ShaderKind::Lit);
    EXPECT_EQ(sprite->EffectiveMaterial()->shader, ShaderKind::Unlit);
    // The instance of a renderer without a material copies the built-in one, not nothing.
    EXPECT_EQ(sprite->GetMaterial()->shader, ShaderKind::Unlit);
}

TEST_F(MaterialTest, NamedPropertiesAndUnknownNames) {
    Material m;
    // The messages checked at the end identify the material by this path.
    m.SetPath("Materials/Test");
    Texture* checker = Resources::LoadAsset<Texture>("Textures/Checker");
    m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f));
    m.SetColor("_TopColor", Color(1, 0, 0));
    m.SetTexture("_MainTex", checker);
    m.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    m.SetTextureScale("_MainTex", {4, 2});
    EXPECT_EQ(m.color, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(m.GetColor("_TopColor"), Color(1, 0, 0));
    EXPECT_EQ(m.mainTexture, checker);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(m.tiling, glm::vec2(4, 2));

    ScopedMemoryLog log;
    // An unknown name is reported in the log and otherwise ignored, so the colour and offset set
    // earlier must come out unchanged.
    m.SetColor("_Tint", Color(0, 0, 0));
    m.SetTextureOffset("_BumpMap", {9, 9});
    EXPECT_EQ(m.color, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(m.offset, glm::vec2(0.5f, 0.25f));
    EXPECT_TRUE(log->Contains("Material \"Materials/Test\" has no property \"_Tint\""));
    EXPECT_TRUE(log->Contains("Material \"Materials/Test\" has no property \"_BumpMap\""));
}

TEST_F(MaterialTest, TexturesFromPixelsAndAlpha) {
    const uint8_t rgba[] = {10, 20, 30, 40, 50, 60, 70, 80};
    auto t = Texture::FromPixels(2, 1, rgba);
    EXPECT_EQ(t->GetPixel(1, 0), Color(50 / 255.f, 60 / 255.f, 70 / 255.f, 80 / 255.f));
    uint64_t version = t->Version();
    // At 1 by 1 the texture needs only the first four of the eight bytes. The width follows the
    // new size, and the larger Version shows that the content has changed.
    t->SetPixels(1, 1, rgba);
    EXPECT_GT(t->Version(), version);
    EXPECT_EQ(t->Width(), 1);
    // One byte per pixel becomes white with that byte as alpha, so 128 gives 128 / 255. Reading at
    // x = 3, one past the last pixel, yields clear instead of failing.
    const uint8_t alpha[] = {0, 255, 128};
    auto a = Texture::FromAlpha(3, 1, alpha);
    EXPECT_EQ(a->GetPixel(2, 0), Color(1, 1, 1, 128 / 255.f));
    EXPECT_EQ(a->GetPixel(3, 0), Color::Clear());  // outside
    EXPECT_NE(t->Id(), a->Id());
}

}  // namespace
