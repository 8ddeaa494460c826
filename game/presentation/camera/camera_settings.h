// What the level cameras' start-ups share: the stored settings, the global listener volume and
// the removal of a component the player switched off.
#pragma once

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace game {

// A stored setting as an integer; an absent key (or no platform layer) reads 0.
int storedSetting(eng::Engine& e, std::string_view key);

// The global listener volume (nothing without a sound layer).
void setListenerVolume(eng::Engine& e, float volume);

// 0 while "MuteSetting" reads 1, otherwise "MainVolumeSetting" / 100.
void applyStoredListenerVolume(eng::Engine& e);

// Removes the component T of `object` when it has one.
template <class T>
void removeComponentIfPresent(eng::Engine& e, eng::Object& object) {
    if (T* c = object.getComponent<T>()) e.destroy(*c);
}

}  // namespace game
