// The phone builds' save-data writer in the main menu: it activates the games service (saved
// games on, its debug log on, the active social platform) and owns the cloud copy of the
// progress. The cloud work is done by one run-long client (CloudSaveClient, kept by the engine),
// so that the saves requested on later scene changes go through after the menu has gone. A cloud save is requested
// on every change of the active scene to a scene other than "Intro", when the writer's object is
// enabled in "Main Menu", after the world-end advert and after a merge; each request does nothing
// while the player is not signed in.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "game/services/phone/cloud_save_client.h"

namespace game {

class AndroidSaveDataWriter final : public eng::Behaviour {
public:
    using SP = ProgressCounters;

    static inline bool loadedData = false;  // a cloud read succeeded in this run

    void onCreate() override;
    void onEnable() override;

    // The run's client (the writer created last acts on it); null when no writer was ever created.
    static CloudSaveClient* instance(eng::Engine& engine) { return engine.module<CloudSaveClient>(); }
    // A cloud save on the run's client; nothing when no writer was ever created.
    static void SaveProgress(eng::Engine& engine);
    // A cloud load on the run's client.
    static void LoadCloud(eng::Engine& engine);
    // The handler of the active-scene change: a save unless the new scene is "Intro".
    static void SaveCloud(eng::Engine& engine, const std::string& previous, const std::string& next);
    static bool Authenticated(eng::Engine& engine);
    // The purpose of the open in flight (true: a save).
    bool mSaving() { return instance(engine()) && instance(engine())->mSaving(); }

    static void resetClassWide() { loadedData = false; }
    static void describe(eng::TypeBuilder<AndroidSaveDataWriter>&) {}
};

}  // namespace game
