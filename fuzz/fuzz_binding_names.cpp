// The binding names: any bytes as a key name and as a joystick button name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/key.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<eng::Engine> engine = [] {
        eng::log::setEcho(false);
        auto e = std::make_unique<eng::Engine>(eng::EngineConfig{});
        e->addModule<eng::Input>(*e, eng::InputConfig{false});
        return e;
    }();
    std::string_view name(reinterpret_cast<const char*>(data), size);
    auto& input = *engine->module<eng::Input>();
    if (auto key = eng::parseKeyName(name)) {
        // A name that parses names that key again.
        if (eng::parseKeyName(eng::keyName(*key)) != key) __builtin_trap();
    }
    input.buttonHeld(name);
    input.buttonDown(name);
    input.axis(name);
    return 0;
}
