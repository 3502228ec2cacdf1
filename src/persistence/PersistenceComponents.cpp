#include "persistence/PersistenceComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "persistence/energy/EnergyModel.h"
#include "persistence/gates/PayGateBase.h"
#include "persistence/gates/ValueModelGateBase.h"
#include "persistence/models/LevelModel.h"

namespace Framework {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry) {
    registry.Register<Gates::ValueModelGateBase>("ValueModelGateBase").Field("reqValue", &Gates::ValueModelGateBase::reqValue);
    registry.Register<Gates::PayGateBase>("PayGateBase")
        .Field("gateId", &Gates::PayGateBase::gateId)
        .Field("reqValue", &Gates::PayGateBase::reqValue);
    registry.Register<Energy::EnergyModel>("EnergyModel");
    registry.Register<Models::LevelModel>("LevelModel").Field("maxLevel", &Models::LevelModel::maxLevel, 1, 1000000);
}

}  // namespace Framework
