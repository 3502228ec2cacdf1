#pragma once
// Statistics to the analytics collector: named events become design events.
#include "services/statistics/IStatisticSystem.h"

class SS_GameAnalytics : public IStatisticSystem {
public:
    std::string categoryId = "all";

    SS_GameAnalytics() { designId.reserve(64); }
    void Init() override;
    std::string GetCategory() override { return categoryId; }
    void SendEvent(const std::string& eventName, const EventParams* eventParams) override;
    void SendInnapPurchaseEvent(const std::string& _currencyCode, double _localizedPrice, const std::string& _itemType,
                                const std::string& _itemId, const std::string& _cartType) override;
    void SendLevelWinEvent(int levelNumb) override;
    void SendLevelLooseEvent(int levelNumb) override;
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}

    // A one-character value gets a leading "0" (7 becomes 07).
    static std::string GetNumber(const std::string& number);
    // The design event id of a named event: the name, then each key directly followed by its
    // value, the pairs joined by ':'.
    static std::string DesignEventId(const std::string& eventName, const EventParams* eventParams);
    // The same into `out` (cleared first), whose room is kept by the caller.
    static void DesignEventId(std::string& out, const std::string& eventName, const EventParams* eventParams);

private:
    // Kept: an event sent in play (a level completed) builds its id without the heap.
    std::string designId;
};
