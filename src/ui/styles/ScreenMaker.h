#pragma once
// Developer aid: the "s" key writes Screenshot1.png, Screenshot2.png, ... into the data folder.
#include "engine/core/Component.h"

#include <string>

namespace Framework::UI {

class ScreenMaker : public engine::Component {
public:
    int i = 0;

    void Update() override;
    // Where screenshot `number` goes: always inside the data folder, whatever the working
    // directory; empty when this run has no data folder.
    static std::string ScreenshotPath(int number);
};

}  // namespace Framework::UI
