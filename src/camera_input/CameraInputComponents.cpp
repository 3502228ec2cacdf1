/*
 * Describes the camera rigs, touch detectors and demo components to the registry: a type name for
 * each, its editable fields and, for numbers, the range they may take. State that the components
 * work out while running, such as offsets and limits, is left out. The two helpers only group the
 * entries; RegisterCameraInputComponents runs both on the shared registry.
 */
#include "camera_input/CameraInputComponents.h"

#include "camera_input/Camera2DFollow.h"
#include "camera_input/Camera3DFollow.h"
#include "camera_input/CameraAdaptWidth.h"
#include "camera_input/CameraZoom.h"
#include "camera_input/DemoOrbit.h"
#include "camera_input/DemoTouchTarget.h"
#include "camera_input/TouchCameraScroll.h"
#include "camera_input/TouchDetector2D.h"
#include "camera_input/TouchDetector3D.h"
#include "camera_input/ZoomInZoomOut.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace Framework::CameraInput {

namespace {

void RegisterRigs(engine::ComponentRegistry& r) {
    // The strings are the names that data uses, so renaming a member is free but changing a string
    // is not. Smooth may exceed 1 here because LateUpdate multiplies it by the frame time: 10 at
    // 1/60 s is a step of 0.17.
    r.Register<Camera2DFollow>("Camera2DFollow")
        .Field("targetCamera", &Camera2DFollow::targetCamera)
        .Field("target", &Camera2DFollow::target)
        .Field("Smooth", &Camera2DFollow::Smooth, 0.01, 10)
        .Field("boundsMap", &Camera2DFollow::boundsMap);
    // Here Smooth is itself the fraction moved per frame, so 1 already means arriving at once.
    r.Register<Camera3DFollow>("Camera3DFollow")
        .Field("target", &Camera3DFollow::target)
        .Field("Smooth", &Camera3DFollow::Smooth, 0.01, 1);
    // The angle stays below 180 because Adapt takes the tangent of its half, which has no finite
    // value at 90 degrees.
    r.Register<CameraAdaptWidth>("CameraAdaptWidth")
        .Field("sceneWidth", &CameraAdaptWidth::sceneWidth, 1e-3, 1e6)
        .Field("horizontalFoV", &CameraAdaptWidth::horizontalFoV, 0.01, 179);
    // Data must keep zoomOutMin at or below zoomOutMax, as the std::clamp in CameraZoom requires.
    r.Register<CameraZoom>("CameraZoom")
        .Field("zoomOutMin", &CameraZoom::zoomOutMin, 1e-3, 1e6)
        .Field("zoomOutMax", &CameraZoom::zoomOutMax, 1e-3, 1e6);
    r.Register<ZoomInZoomOut>("ZoomInZoomOut").Field("zoomModifierSpeed", &ZoomInZoomOut::zoomModifierSpeed, 0, 1e3);
    r.Register<TouchCameraScroll>("TouchCameraScroll")
        .Field("collisionLayerMask", &TouchCameraScroll::collisionLayerMask)
        .Field("ingonreLayerMask", &TouchCameraScroll::ingonreLayerMask)
        .Field("boundsMap", &TouchCameraScroll::boundsMap);
}

void RegisterDetectors(engine::ComponentRegistry& r) {
    r.Register<TouchDetector2D>("TouchDetector2D")
        .Field("collisionLayerMask", &TouchDetector2D::collisionLayerMask)
        .Field("ignoreUI", &TouchDetector2D::ignoreUI);
    r.Register<TouchDetector3D>("TouchDetector3D")
        .Field("hitAllMode", &TouchDetector3D::hitAllMode)
        .Field("hitFirstMode", &TouchDetector3D::hitFirstMode)
        .Field("hitDeeperMode", &TouchDetector3D::hitDeeperMode)
        .Field("collisionLayerMask", &TouchDetector3D::collisionLayerMask);
    r.Register<DemoTouchTarget>("DemoTouchTarget").Field("label", &DemoTouchTarget::label);
    // A period of 0 is allowed: DemoOrbit then holds its angle at 0 and does not divide by it.
    r.Register<DemoOrbit>("DemoOrbit")
        .Field("radius", &DemoOrbit::radius, 0, 1e4)
        .Field("period", &DemoOrbit::period, 0, 1e4)
        .Field("follow", &DemoOrbit::follow);
}

}  // namespace

void RegisterCameraInputComponents() {
    auto& r = engine::ComponentRegistry::Get();
    RegisterRigs(r);
    RegisterDetectors(r);
}

}  // namespace Framework::CameraInput
