/*
 * Sets up the analytics back-ends, then listens to the level and win controllers and sends one
 * named event for each notification. A finished load starts the play-time tracker and a win stops
 * it, so the time sent covers the span between them. Each name is built in Send from a format and
 * the current level number.
 */
#include "services/statistics/StatisticSender.h"

#include "engine/di/Inject.h"
#include "services/statistics/SS_DummyAnalytics.h"
#include "services/statistics/SS_GameAnalytics.h"

#include <fmt/format.h>

void StatisticSender::Start() {
    engine::di::Inject(this);
    if (engine::IsAlive(statisticSystemController)) {
        // The back-ends are added before Init, since Init reaches only those already in the list.
        statisticSystemController->AddStatisticSystem(std::make_shared<SS_DummyAnalytics>());
        statisticSystemController->AddStatisticSystem(std::make_shared<SS_GameAnalytics>());
        statisticSystemController->Init();
    }
    if (engine::IsAlive(gameLevelController)) {
        loadHandle = gameLevelController->OnLoadFinished().Add(this, &StatisticSender::GameLevelController_OnLoadFinished);
        restartHandle = gameLevelController->OnLevelRestarted().Add(this, &StatisticSender::GameLevelController_OnLevelRestarted);
        // Remembers where the handles belong, so OnDestroy removes them from this same controller;
        // it stays null when nothing was subscribed.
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

// Without a live level controller the events carry level 0.
int StatisticSender::Level() const { return engine::IsAlive(gameLevelController) ? gameLevelController->FakeCurrentLevel() : 0; }

// The single placeholder takes the level: for level 5, "Level {} Started" becomes "Level 5
// Started".
void StatisticSender::Send(fmt::format_string<int> format, const EventParams* eventParams) {
    eventName.clear();
    fmt::format_to(std::back_inserter(eventName), format, Level());
    if (engine::IsAlive(statisticSystemController)) statisticSystemController->SendEvent(eventName, eventParams);
}

void StatisticSender::GameLevelController_OnLoadFinished() {
    if (engine::IsAlive(statisticTimeTracker)) statisticTimeTracker->StartTrack();
    Send("Level {} Started");
}

void StatisticSender::GameWinController_OnGameWin() {
    std::string& bucket = winParams[0].second;
    // The parameters are reused from win to win, so without the clear a missing tracker would
    // resend the previous level's time.
    bucket.clear();
    if (engine::IsAlive(statisticTimeTracker)) {
        statisticTimeTracker->StopTrack();
        bucket = statisticTimeTracker->GetTimeCostumeString();
    }
    Send("Level {} Completed", &winParams);
}

// Only sends the event; the time tracker is not touched here.
void StatisticSender::GameLevelController_OnLevelRestarted() { Send("Level {} Restarted"); }

void StatisticSender::SkipController_SkipLevel() { Send("Level {} Skipped"); }
