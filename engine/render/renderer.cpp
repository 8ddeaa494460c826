#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render.h"

namespace eng {
namespace {
uint64_t g_sequence = 0;
}

Renderer::Renderer() : sequence_(++g_sequence) {}
Renderer::~Renderer() = default;

Render* Renderer::render() const { return engine().module<Render>(); }

uint64_t Renderer::drawFrame() const {
    Render* r = render();
    return r ? r->frameNumber() : 0;
}

void Renderer::onAttached() {
    if (Render* r = render()) r->addRenderer(this);
}

void Renderer::onDetaching() {
    if (Render* r = render()) r->removeRenderer(this);
}

MaterialRef Renderer::defaultMaterial() const {
    Render* r = render();
    return r ? r->defaultSpriteMaterial() : MaterialRef{};
}

// Once a material has been set, a destroyed one reads absent (the renderer draws nothing)
// rather than falling back to the default.
MaterialRef Renderer::sharedMaterial() const { return materialSet_ ? material_ : defaultMaterial(); }

void Renderer::setSharedMaterial(MaterialRef m) {
    material_ = std::move(m);
    // Setting an absent material clears the flag, so the default applies again.
    materialSet_ = static_cast<bool>(material_);
    ownMaterial_ = false;
}

MaterialRef Renderer::materialRef() {
    ownMaterialReady();
    return material_;
}

// Read and written many times a frame (colour fades): no handle is copied.
Material& Renderer::material() {
    ownMaterialReady();
    return *material_;
}

void Renderer::ownMaterialReady() {
    if (!ownMaterial_ || !material_) {
        MaterialRef base = sharedMaterial();
        if (!base) base = defaultMaterial();
        material_ = base ? base->clone() : Material::create({});
        materialSet_ = true;
        ownMaterial_ = true;
    }
}

}  // namespace eng
