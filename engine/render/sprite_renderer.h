// Draws a sprite as a quad with the object's full transform; a negative scale mirrors it.
#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    // Stored as given (even outside 0..1), clamped when drawn; multiplied by the material's "_Color".
    Color color = Color::white();

    Bounds bounds() const override;
    void collect(DrawList& list, const Camera& cam) override;
    static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace eng
