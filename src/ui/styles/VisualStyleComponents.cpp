/*
 * Enters the style nodes, the system that drives them and the cosmetic components into the
 * engine's component registry. Registration pairs a string name with a class, and the chained
 * calls bind further names to its public fields and methods. RegisterVisualStyleComponents fetches
 * the registry once and passes it to two local helpers, first for the style classes and then for
 * the cosmetics. The two numbers after some integer fields are their lower and upper limits.
 */
#include "ui/styles/VisualStyleComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RendererBase.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "ui/styles/CachedBehavior.h"
#include "ui/styles/FPS_Show.h"
#include "ui/styles/MaterialColorChanger.h"
#include "ui/styles/RandomSpriteChooser.h"
#include "ui/styles/RandomTextureChooser.h"
#include "ui/styles/ScreenMaker.h"
#include "ui/styles/SpriteChooser.h"
#include "ui/styles/UVAnimation.h"
#include "ui/styles/VisualStyleCameraColorNode.h"
#include "ui/styles/VisualStyleChanger.h"
#include "ui/styles/VisualStyleGameObjectNode.h"
#include "ui/styles/VisualStyleMaterialColorNode.h"
#include "ui/styles/VisualStyleNodeBase.h"
#include "ui/styles/VisualStyleSkyNode.h"
#include "ui/styles/VisualStyleSystem.h"

namespace Framework::UI {

namespace {

// The base goes in first because the four node classes after it name it through Base. It is
// abstract, so it has no fields of its own to bind here.
void RegisterStyleNodes(engine::ComponentRegistry& r) {
    r.Register<VisualStyleNodeBase>("VisualStyleNodeBase");
    r.Register<VisualStyleCameraColorNode>("VisualStyleCameraColorNode")
        .Base<VisualStyleNodeBase>()
        .Field("colors", &VisualStyleCameraColorNode::colors)
        .Field("cams", &VisualStyleCameraColorNode::cams);
    // The two arrays are independent in length: colors is indexed by style id, while
    // materialColorChangers lists the targets that all receive the chosen colour.
    r.Register<VisualStyleMaterialColorNode>("VisualStyleMaterialColorNode")
        .Base<VisualStyleNodeBase>()
        .Field("colors", &VisualStyleMaterialColorNode::colors)
        .Field("materialColorChangers", &VisualStyleMaterialColorNode::materialColorChangers);
    // The elements are structs, not plain values, so this field relies on the FieldCodec
    // specialisation declared beside VisualStyleGameObjectNodeData.
    r.Register<VisualStyleGameObjectNode>("VisualStyleGameObjectNode")
        .Base<VisualStyleNodeBase>()
        .Field("visualStyleGameObjectNodeData", &VisualStyleGameObjectNode::visualStyleGameObjectNodeData);
    // skyboxes and fogColors run in parallel by style id; waterColors is consulted only when
    // waterMaterial is set. The private shownStyle is not bound and starts at -1.
    r.Register<VisualStyleSkyNode>("VisualStyleSkyNode")
        .Base<VisualStyleNodeBase>()
        .Field("skyboxes", &VisualStyleSkyNode::skyboxes)
        .Field("fogColors", &VisualStyleSkyNode::fogColors)
        .Field("waterMaterial", &VisualStyleSkyNode::waterMaterial)
        .Field("waterColors", &VisualStyleSkyNode::waterColors);
    // The limit 1 << 20 (1048576) is only a coarse range. Whether an id really has an entry is
    // checked per node, by HasStyle. The node list is not bound, as the system fills it at run
    // time.
    r.Register<VisualStyleSystem>("VisualStyleSystem")
        .Field("currentVisualStyleId", &VisualStyleSystem::currentVisualStyleId, 0, 1 << 20)
        .Method("ChangeVisual", &VisualStyleSystem::ChangeVisual);
    r.Register<VisualStyleChanger>("VisualStyleChanger")
        .Field("visualStyleSystem", &VisualStyleChanger::visualStyleSystem)
        .Field("minStyle", &VisualStyleChanger::minStyle, 0, 1 << 20)
        .Field("maxStyle", &VisualStyleChanger::maxStyle, 0, 1 << 20)
        .Field("defStyleChangePeriod", &VisualStyleChanger::defStyleChangePeriod, 1, 1 << 20);
}

void RegisterCosmetics(engine::ComponentRegistry& r) {
    r.Register<MaterialColorChanger>("MaterialColorChanger")
        .Field("materialColor", &MaterialColorChanger::materialColor)
        .Field("render", &MaterialColorChanger::render)
        .Method("ChangeColor", &MaterialColorChanger::ChangeColor);
    r.Register<RandomSpriteChooser>("RandomSpriteChooser").Field("sprites", &RandomSpriteChooser::sprites);
    r.Register<RandomTextureChooser>("RandomTextureChooser").Field("textures", &RandomTextureChooser::textures);
    r.Register<SpriteChooser>("SpriteChooser")
        .Field("sprites", &SpriteChooser::sprites)
        .Method("LoadSprite", &SpriteChooser::LoadSprite);
    // Tile counts start at 1, so zero is outside their range, while fps may be 0.
    r.Register<UVAnimation>("UVAnimation")
        .Field("uvTileY", &UVAnimation::uvTileY, 1, 1024)
        .Field("uvTileX", &UVAnimation::uvTileX, 1, 1024)
        .Field("fps", &UVAnimation::fps, 0, 1000);
    r.Register<ScreenMaker>("ScreenMaker");
    r.Register<FPS_Show>("FPS_Show").Field("fpsText", &FPS_Show::fpsText);
    r.Register<CachedBehavior>("CachedBehavior");
}

}  // namespace

void RegisterVisualStyleComponents() {
    // Must stay a reference: both helpers have to fill the shared registry, not a copy.
    auto& r = engine::ComponentRegistry::Get();
    RegisterStyleNodes(r);
    RegisterCosmetics(r);
}

}  // namespace Framework::UI
