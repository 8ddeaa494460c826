// Reading scene and template files (JSON) into objects. See docs/architecture.md for the format.
#pragma once

#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {
class Engine;
class Object;

namespace scene_file {

// {"objects": [ ... ]} or a bare array of object entries; returns the root objects made.
std::vector<Object*> buildScene(Engine& engine, const Json& data, const std::string& where);
// One object entry (the template's root) named `rootName`, under `parent` when given.
Object* buildTemplate(Engine& engine, const Json& data, const std::string& where, Object* parent,
                      const std::string& rootName);

}  // namespace scene_file
}  // namespace eng
