// Tints its own sprite and particle emitter with the colour of the scene's world when the scene
// starts. The colours are class-wide and never change.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace game {

class ColorChanger final : public eng::Behaviour {
public:
    static constexpr eng::Color dynamicColor1{0.1019608f, 0.6470588f, 0.8666667f, 1};
    static constexpr eng::Color dynamicColor2{0.2412414f, 0.748f, 0.7132353f, 1};
    static constexpr eng::Color dynamicColor3{0.07f, 0.794f, 0.345f, 1};
    static constexpr eng::Color dynamicColor4{0.383f, 0.853f, 0.201f, 1};
    static constexpr eng::Color dynamicColor5{0.527f, 0.33f, 0.735f, 1};
    static constexpr eng::Color dynamicColor6{0.875f, 0.29f, 0.29f, 1};
    static constexpr eng::Color dynamicColor7{0.941f, 0.443f, 0.277f, 1};
    static constexpr eng::Color dynamicColor8{0.528f, 0.779f, 0.287f, 1};
    static constexpr eng::Color dynamicColor9{0.1f, 0.1f, 0.1f, 1};
    static constexpr eng::Color dynamicColorLP1{1, 0.517f, 0, 1};
    static constexpr eng::Color dynamicColorBleh{0.2f, 0.2f, 0.2f, 1};
    static constexpr eng::Color dynamicColorBlehParticle{0.2001f, 0.2001f, 0.2001f, 1};

    struct Tint {
        eng::Color sprite;
        eng::Color particles;
    };
    // The tint of a scene; nullopt where the colours are not programmed.
    static std::optional<Tint> tintFor(std::string_view scene);

    void onStart() override;
    static void describe(eng::TypeBuilder<ColorChanger>& t);
};

}  // namespace game
