#include "game/presentation/audio/music_control.h"

namespace game {

void MusicControl::describe(eng::TypeBuilder<MusicControl>& t) {
    t.field("volume", &MusicControl::volume);
    t.field("titleScreen", &MusicControl::titleScreen);
}

}  // namespace game
