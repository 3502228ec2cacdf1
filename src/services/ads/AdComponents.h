#pragma once
// The advertising service's components.
namespace Framework::Services::Ads {

void RegisterAdComponents();

}  // namespace Framework::Services::Ads
