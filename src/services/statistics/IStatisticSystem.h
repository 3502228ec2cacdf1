/*
 * Defines the calls that StatisticSystemController passes to each registered back-end, so that
 * callers need not know which back-ends exist.
 */
#pragma once
// One analytics back-end.
#include <string>
#include <utility>
#include <vector>

// A named event's parameters, in their order.
using EventParams = std::vector<std::pair<std::string, std::string>>;

class IStatisticSystem {
public:
    virtual ~IStatisticSystem() = default;
    virtual void Init() = 0;
    // The controller compares this with a requested category by exact string equality.
    virtual std::string GetCategory() = 0;
    // `eventParams` may be null: no parameters.
    virtual void SendEvent(const std::string& eventName, const EventParams* eventParams) = 0;
    // The price comes as a fraction; a back-end may narrow it, as SS_GameAnalytics does when it
    // keeps only the whole part.
    virtual void SendInnapPurchaseEvent(const std::string& _currencyCode, double _localizedPrice, const std::string& _itemType,
                                        const std::string& _itemId, const std::string& _cartType) = 0;
    virtual void SendLevelWinEvent(int levelNumb) = 0;
    virtual void SendLevelLooseEvent(int levelNumb) = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
};
