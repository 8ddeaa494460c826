// Writes the level's title ("Level 3-7") into its own UI text in the 90 main levels; any other
// scene keeps the designed text.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class LevelIntroText final : public eng::Behaviour {
public:
    // "Level w-l" for a main level's scene, "" for any other.
    static std::string titleFor(std::string_view scene);
    void onStart() override;
    static void describe(eng::TypeBuilder<LevelIntroText>& t);
};

}  // namespace game
