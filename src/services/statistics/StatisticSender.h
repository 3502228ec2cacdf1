#pragma once
// Turns the level events into named statistics: a level started (each finished load), completed
// with its play-time bucket, restarted and skipped. N is the level number the player sees.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/flow/LevelControllerBase.h"
#include "services/flow/WinControllerBase.h"
#include "services/statistics/StatisticSystemController.h"
#include "services/statistics/StatisticTimeTracker.h"

#include <fmt/format.h>

#include <string>

class StatisticSender : public engine::Component {
public:
    static void DeclareInjections(engine::di::Injections<StatisticSender>& in) {
        in.Field(&StatisticSender::gameLevelController)
            .Field(&StatisticSender::gameWinController)
            .Field(&StatisticSender::statisticSystemController)
            .Field(&StatisticSender::statisticTimeTracker);
    }

    StatisticSender() { eventName.reserve(64); }
    void Start() override;
    void OnDestroy() override;

    void GameLevelController_OnLoadFinished();
    void GameLevelController_OnLevelRestarted();
    void GameWinController_OnGameWin();
    // Bound in scene data to the skip offer's notification.
    void SkipController_SkipLevel();

private:
    int Level() const;
    // Sends "Level N ..." named by `format`, built in the kept name.
    void Send(fmt::format_string<int> format, const EventParams* eventParams = nullptr);

    Framework::LevelControllerBase* gameLevelController = nullptr;
    Framework::WinControllerBase* gameWinController = nullptr;
    StatisticSystemController* statisticSystemController = nullptr;
    StatisticTimeTracker* statisticTimeTracker = nullptr;
    engine::NotificationHandle loadHandle = 0, restartHandle = 0, winHandle = 0;
    Framework::LevelControllerBase* subscribedLevels = nullptr;
    Framework::WinControllerBase* subscribedWin = nullptr;
    // Kept, so the win frame builds its event without the heap.
    std::string eventName;
    EventParams winParams{{"time", ""}};
};
