// The base of everything drawn in a camera's sorting queue (sprites, meshes, particles, texts).
// Draw order inside a camera: sorting layer, then sorting order, then distance from the camera
// (far first), then creation order.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/fields.h"
#include "engine/render/material.h"

namespace eng {

class Camera;
class DrawList;
class Render;

class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;

    // The material as shared with others (the type's default until set).
    MaterialRef sharedMaterial() const;
    void setSharedMaterial(MaterialRef m);
    // This renderer's own material: made from the shared one on first use, so changing it
    // touches no other renderer. Pass it to others with setSharedMaterial to share it.
    Material& material();
    MaterialRef materialRef();  // handle to the renderer's own material (made if needed)

    // World-space bounds of what it draws.
    virtual Bounds bounds() const = 0;
    // Drawing code: adds this renderer's draws for one camera.
    virtual void collect(DrawList& list, const Camera& cam) = 0;
    // Whether any camera drew it in the last frame.
    bool isVisible() const { return visibleFrame_ != 0 && visibleFrame_ + 1 >= drawFrame(); }
    void markVisible(uint64_t frame) { visibleFrame_ = frame; }
    uint64_t sequence() const { return sequence_; }

    void onAttached() override;
    void onDetaching() override;

protected:
    // The default material when none is set (drawing code fills it in).
    virtual MaterialRef defaultMaterial() const;
    Render* render() const;
    uint64_t drawFrame() const;

    MaterialRef material_;
    bool ownMaterial_ = false;
    bool materialSet_ = false;

private:
    void ownMaterialReady();
    uint64_t visibleFrame_ = 0;
    uint64_t sequence_ = 0;
};

// Designer fields every renderer has: "sortingLayer", "sortingOrder", "material" (by name).
template <class T>
void describeRenderer(TypeBuilder<T>& t) {
    t.field("sortingLayer", &Renderer::sortingLayer);
    t.field("sortingOrder", &Renderer::sortingOrder);
    t.field("material", std::function<bool(T&, const Json&, LoadContext&)>(
                            [](T& r, const Json& j, LoadContext& ctx) {
                                MaterialRef m;
                                if (!FieldCodec<MaterialRef>::load(m, j, ctx)) return false;
                                r.setSharedMaterial(m);
                                return true;
                            }));
}

}  // namespace eng
