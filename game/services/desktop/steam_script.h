// The boot loader on the marker object "This is not Steam" of the phone builds' and the desktop
// store edition's boot scene. It loads "Intro". On phones and tablets the object removes itself
// at once; on desktops it stays for the whole run, and its presence marks the store edition.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class SteamScript final : public eng::Behaviour {
public:
    void onCreate() override;
    void onStart() override;

    static void describe(eng::TypeBuilder<SteamScript>&) {}
};

}  // namespace game
