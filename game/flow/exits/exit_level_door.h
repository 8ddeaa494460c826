// The exit door of a main level ("W1L1".."W9L10"). When the cat's lead body enters its trigger it
// resumes play, shows the loading cover, raises and saves the main progress counter, forgets the
// checkpoint and moves on: to the next level, to the world-end advert on phones and tablets, or,
// after the last level, to the credits.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "game/flow/progress/save_progress.h"

namespace eng {
class Collider;
}

namespace game {

class ExitLevelDoor final : public eng::Behaviour {
public:
    std::string adsAndStuff;             // template of the world-end advert (phones and tablets)
    eng::Ref<SaveProgress> saveProgress;  // the record on "Save Progress", found at start

    // Lines logged only when running inside the editor.
    static constexpr std::string_view codeNotComplete1 =
        "Exit level code not complete or current level doesn't exist in the space-time continuum. Couldn't exit level: ";
    static constexpr std::string_view codeNotComplete2 = ", with id: ";
    static constexpr std::string_view endPhrase = ".";
    static constexpr std::string_view notValid1 = "Level number: ";
    static constexpr std::string_view notValid2 = " is not valid or second stage of code hasn't been programmed.";

    static void describe(eng::TypeBuilder<ExitLevelDoor>& t);
    void onStart() override;
    void onTriggerBegin(eng::Collider& other) override;

    // The whole exit road for an object entering the door.
    void entered(eng::Object& other);
    // Cover, save, checkpoint key and the next scene for level number n (1..90).
    void ExitLevel(float n);
    // As ExitLevel, except at a world's end on phones and tablets: the advert only when the
    // counter equals the world's last level after the raise, else the next world directly.
    void LoadLevel(float n);
    // Waits 3 s of game time, then loads "Credits".
    eng::Sequence LoadCredits();

    // The grey of the door in "W9L1".."W9L9" (0.8 down to 0.4); a negative value elsewhere.
    static float worldNineGrey(std::string_view scene);

private:
    enum class WorldEnd { Advert, AdvertUnlessReplayed };
    void exit(float n, WorldEnd atWorldEnd);
    void applyWorldNineTint();
};

}  // namespace game
