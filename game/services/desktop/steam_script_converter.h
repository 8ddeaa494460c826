// The behaviour of the desktop store edition's marker object "This is not Steam": the flag a
// level reads each frame (the store's overlay is open) and the removal of the marker when the
// game quits.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class SteamScriptConverter final : public eng::Behaviour {
public:
    bool overlayActive = false;

    // Removes the object "This is not Steam".
    void QuitSteam();

    static void describe(eng::TypeBuilder<SteamScriptConverter>& t);
};

}  // namespace game
