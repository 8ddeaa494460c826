// Initialises the phone ads service once, when its object is created, then removes its object.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class AdvertisementalActivation final : public eng::Behaviour {
public:
    // The app's identifier on the ads service.
    static constexpr std::string_view kAdsAppId = "nine-lives-ads-local";

    void onCreate() override;

    static void describe(eng::TypeBuilder<AdvertisementalActivation>&) {}
};

}  // namespace game
