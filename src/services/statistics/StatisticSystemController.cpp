/*
 * Keeps the list of back-ends and repeats each call to them in the order they were added. Events
 * and purchases can be narrowed to a category, while level results and application pause or focus
 * go to the whole list.
 */
#include "services/statistics/StatisticSystemController.h"

#include <algorithm>

void StatisticSystemController::AddStatisticSystem(std::shared_ptr<IStatisticSystem> statisticSystem) {
    if (!statisticSystem) return;
    // Compares pointers, so the same object is refused a second time, but two objects of one class
    // are both kept.
    if (std::find(statisticSystemList.begin(), statisticSystemList.end(), statisticSystem) != statisticSystemList.end()) return;
    statisticSystemList.push_back(std::move(statisticSystem));
}

// A back-end added after this call is not initialised until Init runs again, which would also
// initialise the earlier ones again.
void StatisticSystemController::Init() {
    for (auto& s : statisticSystemList) s->Init();
}

void StatisticSystemController::SendEvent(const std::string& eventName, const EventParams* eventParams,
                                          const std::optional<std::string>& _category) {
    for (auto& s : statisticSystemList)
        if (!_category || s->GetCategory() == *_category) s->SendEvent(eventName, eventParams);
}

void StatisticSystemController::SendInnapPurchaseEvent(const std::string& _currencyCode, double _localizedPrice,
                                                       const std::string& _itemType, const std::string& _itemId,
                                                       const std::string& _cartType, const std::optional<std::string>& _category) {
    for (auto& s : statisticSystemList) {
        if (!_category) {
            s->SendInnapPurchaseEvent(_currencyCode, _localizedPrice, _itemType, _itemId, _cartType);
        } else if (s->GetCategory() == *_category) {
            s->SendInnapPurchaseEvent(_currencyCode, _localizedPrice, _itemType, _itemId, _cartType);
            // Ends at the first match, so the order of adding decides who gets the purchase: if
            // two back-ends both answer "all", only the one added first receives a purchase for
            // "all".
            return;
        }
    }
}

void StatisticSystemController::SendLevelWinEvent(int levelNumb) {
    for (auto& s : statisticSystemList) s->SendLevelWinEvent(levelNumb);
}

void StatisticSystemController::SendLevelLooseEvent(int levelNumb) {
    for (auto& s : statisticSystemList) s->SendLevelLooseEvent(levelNumb);
}

void StatisticSystemController::OnApplicationPause(bool paused) {
    for (auto& s : statisticSystemList) s->OnApplicationPause(paused);
}

void StatisticSystemController::OnApplicationFocus(bool focused) {
    for (auto& s : statisticSystemList) s->OnApplicationFocus(focused);
}
