/*
 * Turns a world number and a room number into labels, a lock state and a scene name. Start-up
 * finds the save record and the labels, then ChangeWorld stores the world, refreshes the three
 * tracks and updates the name, description and picture. A room button calls choose, which works
 * out the room's play position, compares it with the track's unlock counter and loads the scene or
 * shows the locked text. choose and refresh each compute the position and the lock rule, so a
 * change to one must be made in the other too.
 */
#include "game/menus/level_select/level_select_menu.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/flow/progress/save_progress.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

struct WorldEntry {
    int number;
    const char* name;
    const char* description;
};

// The number is the key, so gaps such as 11 to 19 are simply no world. A new entry also needs a
// case in pictureOf, whose result ChangeWorld dereferences unchecked, and a range in trackOfWorld
// if its rooms are to open.
constexpr WorldEntry kWorlds[] = {
    {1, "World 1", "Turning into liquid is a thing."},
    {2, "World 2", "Flying is also a thing."},
    {3, "World 3", "New things to interact with."},
    {4, "World 4", "A gray square."},
    {5, "World 5", "Movement is impossible."},
    {6, "World 6", "Nothing lasts forever."},
    {7, "World 7", "Please don't do this."},
    {8, "World 8", "It's all gone."},
    {9, "World 9", "The Exit."},
    {10, "Phase 1", "Boost"},
    {20, "Phase 2", "Jump"},
    {30, "Phase 3", "Ghost"},
    {40, "The Reset", ""},
};

const WorldEntry* entryOf(int number) {
    for (const WorldEntry& w : kWorlds)
        if (w.number == number) return &w;
    return nullptr;
}

// The whole-number part of a world number, toward zero. Values no int can hold (and NaN) give
// 0, which is no world.
int wholePart(float num) {
    // The checks come before the cast because converting a float that does not fit an int is
    // undefined behaviour.
    if (!std::isfinite(num)) return 0;
    // The comparison is made in double, which holds both int limits exactly; float would round the
    // upper one up to 2147483648.
    const double t = std::trunc(static_cast<double>(num));
    if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(t);
}

}  // namespace

const char* LevelSelectMenu::worldName(int worldNumber) {
    const WorldEntry* w = entryOf(worldNumber);
    // The text is a string literal: it lives as long as the program and the caller must not free
    // it.
    return w ? w->name : nullptr;
}

const char* LevelSelectMenu::worldDescription(int worldNumber) {
    const WorldEntry* w = entryOf(worldNumber);
    return w ? w->description : nullptr;
}

const std::string* LevelSelectMenu::pictureOf(int n) const {
    switch (n) {
        case 1: return &world1Image;
        case 2: return &world2Image;
        case 3: return &world3Image;
        case 4: return &world4Image;
        case 5: return &world5Image;
        case 6: return &world6Image;
        case 7: return &world7Image;
        case 8: return &world8Image;
        case 9: return &world9Image;
        case 10: return &world10Image;
        case 20: return &world20Image;
        case 30: return &world30Image;
        case 40: return &world40Image;
        default: return nullptr;
    }
}

int LevelSelectMenu::trackOfWorld() const {
    // The result is compared with a Track cast to int, so -1 matches no track. World 20 gives 1,
    // while world 15 gives -1 and leaves every room without a lock check or a scene.
    if (world >= 1 && world <= 9) return static_cast<int>(Track::Main);
    if (world == 10 || world == 20 || world == 30) return static_cast<int>(Track::Companion);
    if (world == 40) return static_cast<int>(Track::Reset);
    return -1;
}

int LevelSelectMenu::counterOf(Track track) const {
    const SaveProgress* record = saveProgress.get();
    // Without a record the counter reads 0; choose and refresh test for the record themselves and
    // stop before relying on this.
    if (!record) return 0;
    switch (track) {
        case Track::Main: return record->levelUnlock;
        case Track::Companion: return record->levelUnlockCompanion;
        case Track::Reset: return record->levelUnlockReset;
    }
    return 0;
}

// ---- start-up

void LevelSelectMenu::onStart() {
    eng::Engine& e = engine();
    // The web edition matches width and height evenly.
    if (e.find(names::kWebPlugin))
        if (auto* canvas = object().getComponent<eng::ui::Canvas>()) canvas->matchWidthOrHeight = 0.5f;

    saveProgress = findComponent<SaveProgress>(e, names::kSaveProgress);
    if (!saveProgress) reportMissing(*this, names::kSaveProgress);

    // The order must follow the Track values, because the same index picks the array here and the
    // label name in roomLabel.
    std::array<eng::Ref<eng::ui::Text>, kRooms>* labels[] = {&roomButtonText, &roomButtonTextCompanion,
                                                             &roomButtonTextReset};
    for (int track = 0; track < 3; ++track) {
        for (int room = 1; room <= kRooms; ++room) {
            const std::string name = names::roomLabel(track, room);
            eng::Object* o = e.find(name);
            auto* text = o ? o->getComponent<eng::ui::Text>() : nullptr;
            // The last argument tells the two cases apart: "Text" when the object exists without
            // that component, empty when the object itself is absent.
            if (!text) reportMissing(*this, name, o ? "Text" : "");
            (*labels[track])[room - 1] = text;
        }
    }
    // Start-up shows world 1 whatever value the `world` field held before.
    ChangeWorld(1.0f);
}

// ---- choosing a room

void LevelSelectMenu::choose(Track track, int num) {
    eng::Engine& e = engine();
    auto* loading = findComponent<eng::ui::Text>(e, names::kLoadingText);
    // The text is needed for every outcome below, so without it the press ends here and no scene
    // loads.
    if (!loading) {
        reportMissing(*this, names::kLoadingText, e.find(names::kLoadingText) ? "Text" : "");
        return;
    }
    loading->setEnabled(true);
    loading->text = "Loading...";

    // A room button of another track than the current world's, or no room at all.
    if (trackOfWorld() != static_cast<int>(track) || num < 1 || num > kRooms) return;

    int position = 0;
    std::string scene;
    switch (track) {
        case Track::Main:
            // World 3, room 4 is position 10 * 2 + 4 = 24 and scene "W3L4".
            position = 10 * (world - 1) + num;
            scene = "W" + std::to_string(world) + "L" + std::to_string(num);
            break;
        case Track::Companion:
            // World 20, room 3 is position 10 * (2 - 1) + 3 = 13. The scene name uses that
            // position, "LP1L13", not the room number.
            position = 10 * (world / 10 - 1) + num;
            scene = "LP1L" + std::to_string(position);
            break;
        case Track::Reset:
            // Positions run backwards here: room 7 is position 11 - 7 = 4, but its scene is named
            // after the room, "LP2L7".
            position = kRooms + 1 - num;
            scene = "LP2L" + std::to_string(num);
            break;
    }
    if (!saveProgress) {
        reportMissing(*this, names::kSaveProgress);
        return;
    }
    // With a counter of 5 and the default displacement, position 6 gives -1 + 5 = 4, below 5, and
    // opens; position 7 gives 5 and stays locked. Position 1 opens whatever the counter holds.
    const int counter = counterOf(track);
    if (position == 1 || displacementUnlock + (position - 1) < counter)
        e.loadScene(scene);
    else
        loading->text = notUnlockedString;
}

void LevelSelectMenu::LoadLevel(int num) { choose(Track::Main, num); }
void LevelSelectMenu::LoadLevelCompanion(int num) { choose(Track::Companion, num); }
void LevelSelectMenu::LoadLevelReset(int num) { choose(Track::Reset, num); }

// ---- the world change and the labels

void LevelSelectMenu::ChangeWorld(float num) {
    // Stored before the checks below, which read it to decide which track shows locks. A value of
    // 2.5 therefore refreshes the locks of world 2 but leaves the name, description and picture
    // alone.
    world = wholePart(num);
    CheckForLockedLevels();
    CheckForLockedCompanionLevels();
    CheckForLockedResetLevels();

    // With this switched off the room labels are still refreshed; just the world's texts and
    // picture stay as they are.
    if (!changeWorldText) return;
    // Only an exact world number shows its name, description and picture.
    const WorldEntry* entry = static_cast<float>(world) == num ? entryOf(world) : nullptr;
    // A number that is no world keeps the details of the world shown before.
    if (!entry) return;
    eng::Engine& e = engine();
    if (auto* name = findComponent<eng::ui::Text>(e, names::kWorldName))
        name->text = entry->name;
    else
        reportMissing(*this, names::kWorldName, "Text");
    if (auto* description = findComponent<eng::ui::Text>(e, names::kWorldDescription))
        description->text = entry->description;
    else
        reportMissing(*this, names::kWorldDescription, "Text");
    if (auto* image = findComponent<eng::ui::Image>(e, names::kWorldImage))
        image->sprite = *pictureOf(entry->number);
    else
        reportMissing(*this, names::kWorldImage, "Image");
}

void LevelSelectMenu::refresh(Track track) {
    auto& labels = track == Track::Main        ? roomButtonText
                   : track == Track::Companion ? roomButtonTextCompanion
                                               : roomButtonTextReset;
    // The first pass gives the labels their plain names, which clears "Locked" left over from the
    // world shown before.
    for (int room = 1; room <= kRooms; ++room) {
        eng::ui::Text* label = labels[room - 1].get();
        if (!label) continue;  // reported at start-up
        if (track == Track::Reset)
            label->text = room == kRooms ? "Void" : "World " + std::to_string(room);
        else
            label->text = "Room " + std::to_string(room);
    }
    // A track that the current world does not belong to keeps its plain names, with no lock marks.
    if (trackOfWorld() != static_cast<int>(track)) return;
    if (!saveProgress) {
        reportMissing(*this, names::kSaveProgress);
        return;
    }
    const int counter = counterOf(track);
    for (int room = 1; room <= kRooms; ++room) {
        // The same positions as in choose; if the two drift apart, a label and its button
        // disagree.
        const int position = track == Track::Main        ? 10 * (world - 1) + room
                             : track == Track::Companion ? 10 * (world / 10 - 1) + room
                                                         : kRooms + 1 - room;
        // With a counter of 5, position 7 gives -2 + 7 = 5 and is locked, while position 6 gives 4
        // and keeps its name. In the reset track with a counter of 0, room 10 is position 1 and
        // stays open, and room 9 gives -2 + 2 = 0 and is locked.
        eng::ui::Text* label = labels[room - 1].get();
        if (label && position >= 2 && displacementString + position >= counter) label->text = notUnlockedString;
    }
}

// ChangeWorld calls this before the other two checks, which use the record found here and do not
// look it up themselves.
void LevelSelectMenu::CheckForLockedLevels() {
    // The record is looked up again: the menu's start-up may have reloaded it.
    saveProgress = findComponent<SaveProgress>(engine(), names::kSaveProgress);
    refresh(Track::Main);
}

void LevelSelectMenu::CheckForLockedCompanionLevels() { refresh(Track::Companion); }
void LevelSelectMenu::CheckForLockedResetLevels() { refresh(Track::Reset); }

// The label arrays and the save record are not registered, since start-up finds them by name.
void LevelSelectMenu::describe(eng::TypeBuilder<LevelSelectMenu>& t) {
    t.field("world", &LevelSelectMenu::world);
    t.field("pack", &LevelSelectMenu::pack);
    t.field("changeWorldText", &LevelSelectMenu::changeWorldText);
    t.field("world1Image", &LevelSelectMenu::world1Image);
    t.field("world2Image", &LevelSelectMenu::world2Image);
    t.field("world3Image", &LevelSelectMenu::world3Image);
    t.field("world4Image", &LevelSelectMenu::world4Image);
    t.field("world5Image", &LevelSelectMenu::world5Image);
    t.field("world6Image", &LevelSelectMenu::world6Image);
    t.field("world7Image", &LevelSelectMenu::world7Image);
    t.field("world8Image", &LevelSelectMenu::world8Image);
    t.field("world9Image", &LevelSelectMenu::world9Image);
    t.field("world10Image", &LevelSelectMenu::world10Image);
    t.field("world20Image", &LevelSelectMenu::world20Image);
    t.field("world30Image", &LevelSelectMenu::world30Image);
    t.field("world40Image", &LevelSelectMenu::world40Image);
    t.method("LoadLevel", &LevelSelectMenu::LoadLevel);
    t.method("LoadLevelCompanion", &LevelSelectMenu::LoadLevelCompanion);
    t.method("LoadLevelReset", &LevelSelectMenu::LoadLevelReset);
    // Unlike the room methods, this one takes a float, which is why it has to deal with fractions
    // and values beyond int.
    t.method("ChangeWorld", &LevelSelectMenu::ChangeWorld);
    t.method("CheckForLockedLevels", &LevelSelectMenu::CheckForLockedLevels);
    t.method("CheckForLockedCompanionLevels", &LevelSelectMenu::CheckForLockedCompanionLevels);
    t.method("CheckForLockedResetLevels", &LevelSelectMenu::CheckForLockedResetLevels);
    // After the main menu's start-up, before the colour theming hides the canvas.
    t.startPriority(-20);
}

}  // namespace game
