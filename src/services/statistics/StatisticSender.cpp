#include "services/statistics/StatisticSender.h"

#include "engine/di/Inject.h"
#include "services/statistics/SS_DummyAnalytics.h"
#include "services/statistics/SS_GameAnalytics.h"

#include <fmt/format.h>

void StatisticSender::Start() {
    engine::di::Inject(this);
    if (engine::IsAlive(statisticSystemController)) {
        statisticSystemController->AddStatisticSystem(std::make_shared<SS_DummyAnalytics>());
        statisticSystemController->AddStatisticSystem(std::make_shared<SS_GameAnalytics>());
        statisticSystemController->Init();
    }
    if (engine::IsAlive(gameLevelController)) {
        loadHandle = gameLevelController->OnLoadFinished().Add(this, &StatisticSender::GameLevelController_OnLoadFinished);
        restartHandle = gameLevelController->OnLevelRestarted().Add(this, &StatisticSender::GameLevelController_OnLevelRestarted);
        subscribedLevels = gameLevelController;
    }
    if (engine::IsAlive(gameWinController)) {
        winHandle = gameWinController->OnGameWin.Add(this, &StatisticSender::GameWinController_OnGameWin);
        subscribedWin = gameWinController;
    }
}

void StatisticSender::OnDestroy() {
    if (engine::IsAlive(subscribedLevels)) {
        subscribedLevels->OnLoadFinished().Remove(loadHandle);
        subscribedLevels->OnLevelRestarted().Remove(restartHandle);
    }
    if (engine::IsAlive(subscribedWin)) subscribedWin->OnGameWin.Remove(winHandle);
    subscribedLevels = nullptr;
    subscribedWin = nullptr;
}

int StatisticSender::Level() const { return engine::IsAlive(gameLevelController) ? gameLevelController->FakeCurrentLevel() : 0; }

void StatisticSender::Send(const std::string& eventName, const EventParams* eventParams) {
    if (engine::IsAlive(statisticSystemController)) statisticSystemController->SendEvent(eventName, eventParams);
}

void StatisticSender::GameLevelController_OnLoadFinished() {
    if (engine::IsAlive(statisticTimeTracker)) statisticTimeTracker->StartTrack();
    Send(fmt::format("Level {} Started", Level()));
}

void StatisticSender::GameWinController_OnGameWin() {
    std::string bucket;
    if (engine::IsAlive(statisticTimeTracker)) {
        statisticTimeTracker->StopTrack();
        bucket = statisticTimeTracker->GetTimeCostumeString();
    }
    EventParams time{{"time", bucket}};
    Send(fmt::format("Level {} Completed", Level()), &time);
}

void StatisticSender::GameLevelController_OnLevelRestarted() { Send(fmt::format("Level {} Restarted", Level())); }

void StatisticSender::SkipController_SkipLevel() { Send(fmt::format("Level {} Skipped", Level())); }
