#pragma once
// Components of the data layer itself.
namespace engine {

void RegisterDataComponents();

}  // namespace engine
