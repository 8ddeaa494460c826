/*
 * Loads the light system by destroying last frame's lights and creating a fresh batch every frame.
 * lightObjs carries the batch over to the next frame, where it is removed.
 */
#include "game/lights/samples/stress_test_kivo.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/lights/light2d.h"

namespace game {

int StressTest_Kivo::lightsGenerated = 0;

eng::Color StressTest_Kivo::GetRandColor() {
    static const eng::Color colours[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                          {1, 0.92156863f, 0.015686275f, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    // The upper bound is exclusive, so the index stays within 0 to 5.
    return colours[engine().random().rangeInt(0, 6)];
}

void StressTest_Kivo::onFrame() {
    for (auto& l : lightObjs)
        if (Light2D* light = l.get()) engine().destroy(light->object());
    std::vector<eng::Ref<Light2D>> made;
    // A negative setting counts as zero, which keeps the cast for reserve from becoming a huge
    // size.
    int count = std::max(0, lightsPerIteration);
    made.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        eng::Random& r = engine().random();
        // With exclusive upper bounds, x runs from -5 to 4 and y from -4 to 3.
        eng::Vec3 at{static_cast<float>(r.rangeInt(-5, 5)), static_cast<float>(r.rangeInt(-4, 4)), 0};
        eng::Color colour = GetRandColor();
        float radius = r.rangeFloat(1.0f, 2.0f);
        made.emplace_back(&Light2D::Create(engine(), at, colour, radius, 360, LightDetailSetting::Rays_500, false,
                                           LightTypeSetting::Radial));
    }
    lightObjs = std::move(made);
    // Static, so the total is shared by all instances.
    lightsGenerated += count;
    ++frameCount;
    if (engine().time().time() > nextUpdate) {
        nextUpdate = engine().time().time() + 1.0f / updateRate;
        frameCount = 0;
    }
}

}  // namespace game
