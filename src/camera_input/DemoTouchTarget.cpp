/*
 * Gives visible and logged feedback for touches. RayCastClick and OnTouch each word their own
 * message and pass it to Show, which counts the hit, writes the line, picks a colour and plays a
 * short scale pop.
 */
#include "camera_input/DemoTouchTarget.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RendererBase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <array>

namespace Framework::CameraInput {

namespace {
const std::array<engine::Color, 4> PALETTE{engine::Color(1.f, 0.78f, 0.24f, 1.f), engine::Color(0.35f, 0.85f, 0.5f, 1.f),
                                           engine::Color(0.4f, 0.6f, 1.f, 1.f), engine::Color(1.f, 0.45f, 0.6f, 1.f)};
}

void DemoTouchTarget::RayCastClick() { Show("2D tap"); }

void DemoTouchTarget::OnTouch(const glm::vec3& _pos) {
    Show(fmt::format("3D touch at ({:.2f}, {:.2f}, {:.2f})", _pos.x, _pos.y, _pos.z));
}

void DemoTouchTarget::Show(const std::string& how) {
    // One counter serves both kinds of touch.
    ++hits;
    std::string line = fmt::format("{}: {} #{}", gameObject()->Name(), how, hits);
    engine::Log::Info("Demo: " + line);
    if (engine::IsAlive(label)) label->SetText(line);
    // The name's length shifts the start, so objects can begin on different colours, and
    // successive hits step through the palette. A five-letter name on hit 1 gives 6 % 4 = 2, the
    // third entry.
    if (auto* renderer = gameObject()->GetComponent<engine::RendererBase>())
        renderer->SetColorOverride(PALETTE[(static_cast<size_t>(hits) + gameObject()->Name().size()) % PALETTE.size()]);
    // An earlier pop is ended first, so that two tweens do not write the same scale.
    engine::Tweens::Kill(transform());
    glm::vec3 rest = transform()->LocalScale();
    transform()->SetLocalScale(rest * 1.25f);
    // OutBack swings a little past the rest scale before it settles.
    engine::Tweens::Scale(transform(), rest, 0.3f).SetEase(engine::Ease::OutBack);
}

}  // namespace Framework::CameraInput
