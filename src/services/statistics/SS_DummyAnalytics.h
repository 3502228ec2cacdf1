/*
 * Stands in as a back-end whose remaining event and application-state calls are empty, so it can
 * be registered beside a real one.
 */
#pragma once
// The logging test back-end of statistics: only its start and purchases reach the log.
#include "services/statistics/IStatisticSystem.h"

class SS_DummyAnalytics : public IStatisticSystem {
public:
    // An ordinary category name, not a wildcard: a call for another category passes this back-end
    // by.
    std::string categoryId = "all";

    void Init() override;
    std::string GetCategory() override { return categoryId; }
    void SendEvent(const std::string&, const EventParams*) override {}
    void SendInnapPurchaseEvent(const std::string& _currencyCode, double _localizedPrice, const std::string& _itemType,
                                const std::string& _itemId, const std::string& _cartType) override;
    void SendLevelWinEvent(int) override {}
    void SendLevelLooseEvent(int) override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}
};
