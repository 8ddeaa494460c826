// Level files: a level drawn as a grid of characters, a legend from characters to tiles and
// templates, and a list of placed objects, read into an ordinary scene.
//
//   assets/levels/<world>/NAME.level   (JSON)
//   {
//     "idea": "one line: what the level teaches",
//     "tile": 1.0,                       // world units per character (default 1)
//     "origin": [-12, -4],               // world position of the map's bottom-left corner
//     "legend": {
//       "#": {"solid": "Floor", "color": [0.3, 0.33, 0.4, 1]},   // merged into few colliders
//       "^": {"template": "Spike", "offset": [0, -0.25]},        // one placement per cell
//       "C": "cat", "D": "door", "K": "checkpoint"
//     },
//     "map": ["..........", ".C......D.", "##########"],
//     "objects": [ {"template": "Fire", "position": [6, 2, 0]} ]   // as in scene files
//   }
//
// "." and " " are empty. Every level gets the objects of assets/levels/frame.json (cameras, HUD,
// loading cover), the cat at its "C" and the exit door at its "D", so the shared frame is written
// once. Solid cells of one character are merged into as few rectangles as a greedy scan finds.
// Floor and wall tiles take their world's tint at the start (a ColorChanger; "tint": false in the
// legend entry keeps the entry's colour), and the pack levels get their pack's music object.
#pragma once

#include <optional>
#include <string>

#include "engine/core/registry.h"

namespace eng {
class Engine;
}

namespace game::levels {

// The scene a level describes, or nullopt after one error line naming `where` and the fault.
// The "door" role places `doorTemplate`.
// Floor and wall tiles get the world's tint only when `tintedLevel` (a level whose name has a tint).
// A non-empty `backdrop` places the template "Backdrop <backdrop>" behind the level, its floor line
// on the map's bottom row.
std::optional<eng::Json> sceneOfLevel(const eng::Json& level, const eng::Json& frame, const std::string& where,
                                      const std::string& doorTemplate = "Exit Door", bool tintedLevel = true,
                                      const std::string& backdrop = {});

// The backdrop of a level: its world's ("1" .. "9"), the companion pack's "LP1", a reset-pack
// level the world of its number (9 for LP2L9 and LP2L10); empty for any other name.
std::string backdropFor(const std::string& levelName);

// The exit door of a level's track: the packs' levels ("LP1L…", "LP2L…") have doors of their own.
std::string doorTemplateFor(const std::string& levelName);

// Adds the pack's music object to the scene of pack level `name` ("LP1L.." the companion pack's,
// "LP2L.." the reset pack's) unless the scene holds one already; other scenes are left alone.
void addPackMusic(const std::string& name, eng::Json& scene);

// In a reset-pack level ("LP2L..") the frame's "Main Camera" takes the reset pack's set-up
// (`LP2Camera`) in place of the main levels' one; other scenes are left alone.
void addResetPackCamera(const std::string& name, eng::Json& scene);

// Reads every NAME.level under the assets' levels folder and registers it as the scene NAME.
// Returns how many were registered; unusable files are logged and skipped.
int registerLevels(eng::Engine& engine);

}  // namespace game::levels
