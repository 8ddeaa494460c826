/*
 * Initialises the ads service where it is supported; the object is destroyed either way, supported
 * or not.
 */
#include "game/services/phone/advertisemental_activation.h"

#include <string>

#include "engine/core/engine.h"
#include "game/shared/platform_access.h"

namespace game {

void AdvertisementalActivation::onCreate() {
    eng::AdsService& ads = platformOf(engine()).ads();
    if (ads.isSupported()) ads.initialize(std::string(kAdsAppId), false);
    engine().destroy(object());
}

}  // namespace game
