/*
 * Translates the game's statistics calls into GameAnalytics events: named events become design
 * events, purchases business events, and wins and losses progression events. Apart from the reused
 * id buffer it keeps no state between sends.
 */
#include "services/statistics/SS_GameAnalytics.h"

#include "persistence/utility/Debug.h"
#include "services/analytics/GameAnalytics.h"

#include <cmath>
#include <limits>

using analytics::GameAnalytics;
using analytics::ProgressionStatus;
using Framework::Utility::Debug;

void SS_GameAnalytics::Init() { GameAnalytics::Initialize(); }

// Goes by length, not by content: "7" becomes "07", while "12" and an empty string come back
// unchanged.
std::string SS_GameAnalytics::GetNumber(const std::string& number) { return number.size() == 1 ? "0" + number : number; }

std::string SS_GameAnalytics::DesignEventId(const std::string& eventName, const EventParams* eventParams) {
    std::string id;
    DesignEventId(id, eventName, eventParams);
    return id;
}

// No separator stands between the name and the first key: "Shop" with (a, 7) and (b, 12) gives
// "Shopa07:b12". The padding follows the same rule as GetNumber, written in place to avoid a
// temporary string.
void SS_GameAnalytics::DesignEventId(std::string& out, const std::string& eventName, const EventParams* eventParams) {
    out = eventName;
    if (!eventParams) return;
    for (size_t i = 0; i < eventParams->size(); ++i) {
        if (i) out += ':';
        const auto& [key, value] = (*eventParams)[i];
        out += key;
        if (value.size() == 1) out += '0';
        out += value;
    }
}

void SS_GameAnalytics::SendEvent(const std::string& eventName, const EventParams* eventParams) {
    Debug::Log("GA {}", eventName);
    DesignEventId(designId, eventName, eventParams);
    GameAnalytics::AddDesignEvent(designId);
}

void SS_GameAnalytics::SendInnapPurchaseEvent(const std::string& _currencyCode, double _localizedPrice, const std::string& _itemType,
                                              const std::string& _itemId, const std::string& _cartType) {
    // Truncation toward zero; a price beyond the integer range is clamped rather than undefined.
    double truncated = std::trunc(_localizedPrice);
    // Stays 0 for NaN and the infinities, which the finite check below keeps away from the cast.
    int64_t amount = 0;
    // The limits sit slightly inside the int64_t range, about 9.22e18, so the cast cannot
    // overflow. A price of 4.99 is sent as 4, and -4.99 as -4.
    if (std::isfinite(truncated))
        amount = truncated >= 9.2e18 ? std::numeric_limits<int64_t>::max()
                 : truncated <= -9.2e18 ? std::numeric_limits<int64_t>::min()
                                        : static_cast<int64_t>(truncated);
    GameAnalytics::AddBusinessEvent(_currencyCode, amount, _itemType, _itemId, _cartType);
}

void SS_GameAnalytics::SendLevelWinEvent(int levelNumb) {
    GameAnalytics::AddProgressionEvent(ProgressionStatus::Complete, "Level " + std::to_string(levelNumb));
}

void SS_GameAnalytics::SendLevelLooseEvent(int levelNumb) {
    GameAnalytics::AddProgressionEvent(ProgressionStatus::Fail, "Level " + std::to_string(levelNumb));
}
