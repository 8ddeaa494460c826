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

// A sprite, material, shader or texture field: null clears it; without a renderer in this engine there is
// nothing to draw with, so the name is accepted and the field stays empty.
template <class Handle, class Get>
bool loadAsset(Handle& v, const Json& j, LoadContext& ctx, const char* key, Get get) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    std::string name;
    if (!assetName(j, key, name)) return false;
    Render* r = renderOf(ctx);
    if (!r) return true;
    v = get(*r, name);
    return static_cast<bool>(v);
}

}  // namespace

bool FieldCodec<SpriteRef>::load(SpriteRef& v, const Json& j, LoadContext& ctx) {
    return loadAsset(v, j, ctx, "sprite", [](Render& r, const std::string& n) { return r.sprite(n); });
}

bool FieldCodec<MaterialRef>::load(MaterialRef& v, const Json& j, LoadContext& ctx) {
    return loadAsset(v, j, ctx, "material", [](Render& r, const std::string& n) { return r.material(n); });
}

bool FieldCodec<ShaderRef>::load(ShaderRef& v, const Json& j, LoadContext& ctx) {
    return loadAsset(v, j, ctx, "shader", [](Render& r, const std::string& n) { return r.shader(n); });
}

bool FieldCodec<TextureRef>::load(TextureRef& v, const Json& j, LoadContext& ctx) {
    return loadAsset(v, j, ctx, "texture", [](Render& r, const std::string& n) { return r.texture(n); });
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
