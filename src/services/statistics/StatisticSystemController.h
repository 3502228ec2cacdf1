#pragma once
// Hands every statistics call to each registered back-end, in order, or only to those of one
// category.
#include "engine/core/Component.h"
#include "services/statistics/IStatisticSystem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class StatisticSystemController : public engine::Component {
public:
    // Appends the back-end unless it is already in the list; the controller keeps it alive.
    void AddStatisticSystem(std::shared_ptr<IStatisticSystem> statisticSystem);
    void Init();
    void SendEvent(const std::string& eventName, const EventParams* eventParams,
                   const std::optional<std::string>& _category = std::nullopt);
    // With a category only the first matching back-end gets it.
    void SendInnapPurchaseEvent(const std::string& _currencyCode, double _localizedPrice, const std::string& _itemType,
                                const std::string& _itemId, const std::string& _cartType,
                                const std::optional<std::string>& _category = std::nullopt);
    void SendLevelWinEvent(int levelNumb);
    void SendLevelLooseEvent(int levelNumb);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    const std::vector<std::shared_ptr<IStatisticSystem>>& StatisticSystems() const { return statisticSystemList; }

private:
    std::vector<std::shared_ptr<IStatisticSystem>> statisticSystemList;
};
