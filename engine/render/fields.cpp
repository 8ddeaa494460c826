#include "engine/render/fields.h"

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace eng {
namespace {

Render* renderOf(LoadContext& ctx) { return ctx.engine().module<Render>(); }

// Assets are named by a string, or {"sprite"|"material"|"texture": name}; null clears.
bool assetName(const Json& j, const char* key, std::string& out) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    if (j.is_object() && j.contains(key) && j[key].is_string()) {
        out = j[key].get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

bool FieldCodec<SpriteRef>::load(SpriteRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    std::string name;
    if (!assetName(j, "sprite", name)) return false;
    Render* r = renderOf(ctx);
    if (!r) return true;  // no renderer in this engine: nothing to draw with anyway
    v = r->sprite(name);
    return static_cast<bool>(v);
}

bool FieldCodec<MaterialRef>::load(MaterialRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    std::string name;
    if (!assetName(j, "material", name)) return false;
    Render* r = renderOf(ctx);
    if (!r) return true;
    v = r->material(name);
    return static_cast<bool>(v);
}

bool FieldCodec<TextureRef>::load(TextureRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    std::string name;
    if (!assetName(j, "texture", name)) return false;
    Render* r = renderOf(ctx);
    if (!r) return true;
    v = r->texture(name);
    return static_cast<bool>(v);
}

bool loadEnumByName(int& out, const Json& j, std::initializer_list<const char*> names) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < 0 || v >= static_cast<long long>(names.size())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    int i = 0;
    for (const char* n : names) {
        if (s == n) {
            out = i;
            return true;
        }
        ++i;
    }
    return false;
}

}  // namespace eng
