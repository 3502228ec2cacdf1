/*
 * Writes the start and each purchase to the debug log and sends nothing anywhere; the cart type is
 * left out of the purchase line.
 */
#include "services/statistics/SS_DummyAnalytics.h"

#include "persistence/utility/Debug.h"

using Framework::Utility::Debug;

void SS_DummyAnalytics::Init() { Debug::Log("DUMMY ANALYTICS: Инициализация"); }

void SS_DummyAnalytics::SendInnapPurchaseEvent(const std::string& _currencyCode, double _localizedPrice, const std::string& _itemType,
                                               const std::string& _itemId, const std::string&) {
    Debug::Log("CURRENCY CODE {} AMOUNT {} ITEM_TYPE {}  ITEM_ID  {}", _currencyCode, _localizedPrice, _itemType, _itemId);
}
