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

MaterialRef Renderer::sharedMaterial() const { return material_ ? material_ : defaultMaterial(); }

void Renderer::setSharedMaterial(MaterialRef m) {
    material_ = std::move(m);
    ownMaterial_ = false;
}

MaterialRef Renderer::materialRef() {
    if (!ownMaterial_ || !material_) {
        MaterialRef base = sharedMaterial();
        material_ = base ? base->clone() : Material::create({});
        ownMaterial_ = true;
    }
    return material_;
}

Material& Renderer::material() { return *materialRef(); }

}  // namespace eng
