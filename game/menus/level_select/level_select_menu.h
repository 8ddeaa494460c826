// The level select on "Level Select Canvas" of "Main Menu": the current world with its name,
// description and picture, the room labels of the three tracks ("Room N" or "Locked"), and the
// loading of a chosen room's scene when the unlock rule lets it open.
//
// Play position n of room r: main track 10(w-1)+r, companion pack 10(p-1)+r (phase p, world
// 10p), reset pack 11-r (room 10 is played first). A room opens when n is 1 or
// displacementUnlock + (n-1) < counter, and reads "Locked" when n >= 2 and
// displacementString + n >= counter: both say n <= counter + 1, and neither can overflow.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace eng::ui {
class Text;
}

namespace game {

class SaveProgress;

class LevelSelectMenu final : public eng::Behaviour {
public:
    static constexpr int kRooms = 10;

    // Class-wide values.
    static inline int displacementString = -2;
    static inline int displacementUnlock = -1;
    static inline std::string notUnlockedString = "Locked";

    int world = 1;  // 1..9 main worlds, 10/20/30 the companion phases, 40 the reset pack
    int pack = 0;   // 0 main, 1 companion, 2 reset; written by the main menu's track switches
    bool changeWorldText = true;

    // The labels of the three tracks, found by name at start-up ("Level 1 Text" ...).
    std::array<eng::Ref<eng::ui::Text>, kRooms> roomButtonText, roomButtonTextCompanion, roomButtonTextReset;
    // The picture of each world number (sprite names).
    std::string world1Image, world2Image, world3Image, world4Image, world5Image, world6Image, world7Image,
        world8Image, world9Image, world10Image, world20Image, world30Image, world40Image;
    eng::Ref<SaveProgress> saveProgress;

    void onStart() override;

    void LoadLevel(int num);
    void LoadLevelCompanion(int num);
    void LoadLevelReset(int num);
    void ChangeWorld(float num);
    void CheckForLockedLevels();
    void CheckForLockedCompanionLevels();
    void CheckForLockedResetLevels();

    // Name and description of a world number; null for a number that is no world.
    static const char* worldName(int worldNumber);
    static const char* worldDescription(int worldNumber);

    static void describe(eng::TypeBuilder<LevelSelectMenu>& t);
    static void resetClassWide() {
        displacementString = -2;
        displacementUnlock = -1;
        notUnlockedString = "Locked";
    }

private:
    enum class Track { Main = 0, Companion = 1, Reset = 2 };
    // The track whose rooms the current world shows, or -1.
    int trackOfWorld() const;
    // The press of room `num` of `track`: "Loading...", then the scene or "Locked".
    void choose(Track track, int num);
    void refresh(Track track);
    const std::string* pictureOf(int worldNumber) const;
    int counterOf(Track track) const;
};

}  // namespace game
