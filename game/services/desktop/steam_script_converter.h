// The behaviour of the desktop store edition's marker object "This is not Steam". For now only the
// flag a level reads each frame: the store's overlay is open.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class SteamScriptConverter final : public eng::Behaviour {
public:
    bool overlayActive = false;

    static void describe(eng::TypeBuilder<SteamScriptConverter>& t);
};

}  // namespace game
