// The world-end advert on phones and tablets, made by the main-level exit door after the tenth
// level of worlds 1 to 8. The first time a world is completed it shows one advert of the ads
// service and waits for its result, whatever it is; a player who is already further on goes on
// at once. Then it makes sure the progress covers the finished world, asks for a cloud save and
// loads the next world's first level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace game {

class SaveProgress;

class AdvertisementFinalThings final : public eng::Behaviour {
public:
    static constexpr std::string_view kPlacement = "defaultZone";

    eng::Ref<SaveProgress> saveProgress;

    void onStart() override;
    // Goes on to the next world (the advert's result handler, or at once without an advert).
    void LoadNextLevel();

    // World w (1 to 8) when the scene is that world's tenth level "W<w>L10"; nullopt otherwise.
    static std::optional<int> worldEndOf(std::string_view scene);

    static void describe(eng::TypeBuilder<AdvertisementFinalThings>&) {}
};

}  // namespace game
