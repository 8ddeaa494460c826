// Designer-field readers for drawing assets: sprites, materials and textures are named in
// scene files ("Circle", "sprites/cat_body", {"material": "Glow"}, {"shader": "BlurFourTap"}) and
// looked up in the renderer.
#pragma once

#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {

template <>
struct FieldCodec<SpriteRef> {
    static bool load(SpriteRef& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<MaterialRef> {
    static bool load(MaterialRef& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<ShaderRef> {
    static bool load(ShaderRef& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<TextureRef> {
    static bool load(TextureRef& v, const Json& j, LoadContext& ctx);
};
// Enumerations may be written by name in scene files; each drawing enum lists its names.
bool loadEnumByName(int& out, const Json& j, std::initializer_list<const char*> names);

}  // namespace eng
