/*
 * Captures a numbered screenshot on each press of the key.
 */
#include "ui/styles/ScreenMaker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"

#include <filesystem>

namespace Framework::UI {

std::string ScreenMaker::ScreenshotPath(int number) {
    const std::string& dir = engine::Engine::Current().DataDir();
    if (dir.empty()) return {};
    // Made absolute so that the result does not depend on the working directory when it is used.
    return (std::filesystem::absolute(dir) / ("Screenshot" + std::to_string(number) + ".png")).string();
}

void ScreenMaker::Update() {
    if (!engine::Input::GetKeyDown("s")) return;
    // Counted before the path is built, so numbering starts at 1 and a press without a data folder
    // still uses up a number.
    ++i;
    std::string path = ScreenshotPath(i);
    if (path.empty()) {
        engine::Log::Warning("ScreenMaker: no data folder this run, screenshot not written");
        return;
    }
    engine::ScreenCapture::CaptureScreenshot(path);
    engine::Log::Info("ScreenShotDone");
}

}  // namespace Framework::UI
