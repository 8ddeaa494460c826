/*
 * Runs an interactive scene of lights through four engine callbacks. onStart makes the first light
 * and the outline object, onFrame turns mouse and key input into picking, creating and dragging,
 * onAfterFrame rebuilds the outline mesh, and onImmediateGui edits the current light. They share
 * lightsInScene, the list of live lights, and selectedLight, the one that dragging and the window
 * act on. New lights go through CreateLight, which keeps both up to date.
 */
#include "game/lights/samples/create_light_kivo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/render.h"
#include "game/lights/light2d.h"

namespace game {

namespace {

// Pi / 180, because std::sin and std::cos take radians.
constexpr float kDegToRad = 0.0174532924f;
// Offset to each side of a segment's centre line, so a drawn line is 0.08 units wide.
constexpr float kLineWidth = 0.04f;

}  // namespace

// The new light becomes the selected one at once, so the settings window edits it without a click.
// The list stores a reference, not ownership: destroying a light means destroying its object.
Light2D& CreateLight_Kivo::CreateLight(eng::Vec3 at) {
    Light2D& l = Light2D::Create(engine(), at, {1, 0.5f, 0, 0}, initialRadius, 360, LightDetailSetting::Rays_500, false,
                                 LightTypeSetting::Radial);
    // Without this call the light is made with no request for enter, stay and exit events.
    l.EnableEvents(true);
    if (isPro) l.object().setLayer(31);
    lightsInScene.emplace_back(&l);
    selectedLight = &l;
    return l;
}

void CreateLight_Kivo::onStart() {
    circleLookup.clear();
    for (int k = 0; k < points; ++k) {
        // With 5 points the step is 72 degrees: k = 0 gives (0, 1), the top, and k = 1 gives about
        // (0.95, 0.31). Sine goes in x, so the points run clockwise.
        float a = static_cast<float>(k) * 360.0f / static_cast<float>(points) * kDegToRad;
        circleLookup.push_back({std::sin(a), std::cos(a)});
    }
    // The generator belongs to the engine, so this reseeds it for the other components that draw
    // from it as well.
    engine().random().seed(object().instanceId());
    CreateLight(spawnPoint);
    // The outlines are a mesh of thin red segments redrawn every frame.
    eng::Object& o = engine().createObject("Light Outlines");
    o.addComponent<eng::MeshFilter>().mesh = eng::makeAsset<eng::Mesh>("Light Outlines");
    auto& r = o.addComponent<eng::MeshRenderer>();
    r.sortingOrder = 100;
    if (auto* render = engine().module<eng::Render>()) lMat = render->material("VertexLit");
    if (lMat) r.setSharedMaterial(lMat);
    outline_ = &o;
}

// Gives the mouse position on the z = 0 plane. Returns false and leaves out untouched when there
// is no render module, main camera or input module, so callers must test the result first.
bool CreateLight_Kivo::mouseWorld(eng::Vec3& out) const {
    auto* render = engine().module<eng::Render>();
    auto* input = engine().module<eng::Input>();
    eng::Camera* cam = render ? render->mainCamera() : nullptr;
    if (!cam || !input) return false;
    eng::Vec2 m = input->mousePosition();
    out = cam->screenToWorldPoint({m.x, m.y, 0});
    out.z = 0;
    return true;
}

void CreateLight_Kivo::toggleFullscreen() {
    if (auto* render = engine().module<eng::Render>()) render->setFullscreen(!render->display().fullscreen);
}

void CreateLight_Kivo::onFrame() {
    // Dead references go first, because the hit test below dereferences each entry without a
    // check.
    std::erase_if(lightsInScene, [](const eng::Ref<Light2D>& l) { return !l; });
    auto* input = engine().module<eng::Input>();
    if (!input) return;
    if (input->keyDown(eng::Key::F)) toggleFullscreen();
    eng::Vec3 at;
    bool haveMouse = mouseWorld(at);
    if (haveMouse && input->mouseButtonDown(0)) {
        // Cleared on every press, so pressing on empty space prevents a drag. selectedLight stays
        // as it was, and the window keeps editing the last light picked.
        wasHit = false;
        for (auto& ref : lightsInScene) {
            eng::Vec3 p = ref->object().transform().position();
            // The pick area is a 2 by 2 square: a light at (3, 2) answers for x from 2 to 4 and y
            // from 1 to 3. Where squares overlap, the light earliest in the list wins.
            if (at.x >= p.x - 1 && at.x <= p.x + 1 && at.y >= p.y - 1 && at.y <= p.y + 1) {
                selectedLight = ref;
                wasHit = true;
                break;
            }
        }
    }
    if (haveMouse && input->mouseButtonDown(1)) CreateLight(at + eng::Vec3{0, 0, 10});
    if (haveMouse && wasHit && input->mouseButtonHeld(0))
        if (Light2D* l = selectedLight.get()) {
            eng::Transform& t = l->object().transform();
            // Share of the remaining distance covered this frame: 0.02 s gives 0.4. The clamp
            // stops frames longer than 0.05 s from overshooting the mouse.
            float f = std::clamp(engine().time().deltaTime() * 20.0f, 0.0f, 1.0f);
            eng::Vec3 goal = at + eng::Vec3{0, 0, 10};
            t.setPosition(t.position() + (goal - t.position()) * f);
        }
}

void CreateLight_Kivo::onAfterFrame() {
    eng::Object* o = outline_.get();
    auto* filter = o ? o->getComponent<eng::MeshFilter>() : nullptr;
    if (!filter || !filter->mesh) return;
    std::vector<eng::Vec3> v;
    std::vector<int32_t> tris;
    std::vector<eng::Color32> colours;
    for (auto& ref : lightsInScene) {
        if (!ref) continue;
        eng::Vec3 c = ref->object().transform().position();
        c.z = 0;
        for (size_t k = 0; k < circleLookup.size(); ++k) {
            // The modulo closes the loop: with 5 points, the last segment joins point 4 to point
            // 0.
            eng::Vec2 a = circleLookup[k], b = circleLookup[(k + 1) % circleLookup.size()];
            eng::Vec3 pa = c + eng::Vec3{a.x, a.y, 0}, pb = c + eng::Vec3{b.x, b.y, 0};
            eng::Vec3 d = (pb - pa).normalized();
            // The segment's direction turned a quarter left and scaled to the half width; a
            // direction of (1, 0) gives (0, 0.04).
            eng::Vec3 n{-d.y * kLineWidth, d.x * kLineWidth, 0};
            // Taken before the insert, so it is the index of this quad's first corner. The second
            // quad starts at 4 and uses 4, 5, 6 and 4, 6, 7.
            auto base = static_cast<int32_t>(v.size());
            v.insert(v.end(), {pa - n, pa + n, pb + n, pb - n});
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    colours.assign(v.size(), eng::Color32{255, 0, 0, 255});
    eng::Mesh& m = *filter->mesh;
    // Cleared before refilling because the vertex count follows the number of lights; triangles
    // from a longer list could otherwise point past the new vertices.
    m.clear();
    m.setVertices(v);
    m.setTriangles(tris);
    m.setColors32(colours);
}

// Works on its own copy of the colour, which the pointers in parts refer to, so the caller has to
// store the returned value.
eng::Color CreateLight_Kivo::AdjustColor(eng::ui::ImmediateGui& gui, eng::Color c) {
    float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
    const char* names[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        gui.label(names[i]);
        gui.sameLine();
        *parts[i] = gui.horizontalSlider(*parts[i], 0.0f, 1.0f);
    }
    return c;
}

void CreateLight_Kivo::onImmediateGui(eng::ui::ImmediateGui& gui) {
    // selection says which editor is shown: -1 is the camera colour, set by its own button, and 0
    // to 5 follow the order of the grid's labels.
    windowRect = gui.dragWindow(0, "Settings", windowRect, [&] {
        if (gui.button("Clear Lights")) {
            for (auto& ref : lightsInScene)
                if (ref) engine().destroy(ref->object());
            lightsInScene.clear();
            // A replacement is made straight away, so selectedLight refers to a live light again.
            CreateLight({0, 0, 0});
        }
        if (gui.button("Camera Color")) selection = -1;
        gui.space(10);
        selection = gui.selectionGrid(selection, {"Light Radius", "Light Color", "Light Cone Angle", "Light Cone Start",
                                                  "Toggle Enabled", "Toggle Fullscreen"},
                                      1);
        gui.space(30);
        // Read after the clear button has been handled, so that it yields the replacement light
        // and not a destroyed one.
        Light2D* l = selectedLight.get();
        switch (selection) {
            case -1:
                if (auto* render = engine().module<eng::Render>())
                    if (eng::Camera* cam = render->mainCamera()) cam->backgroundColor = AdjustColor(gui, cam->backgroundColor);
                break;
            case 0:
                if (l) {
                    gui.label("Radius");
                    gui.sameLine();
                    l->LightRadius(gui.horizontalSlider(l->LightRadius(), minRadius, maxRadius));
                }
                break;
            case 1:
                if (l) l->LightColor(AdjustColor(gui, l->LightColor()));
                break;
            case 2:
                if (l) {
                    gui.label("Cone Angle");
                    gui.sameLine();
                    // The ends are swapped on purpose of range: the slider starts at the full
                    // circle and narrows to 0.
                    l->LightConeAngle(gui.horizontalSlider(l->LightConeAngle(), 360.0f, 0.0f));
                }
                break;
            case 3:
                if (l) {
                    gui.label("Cone Start");
                    gui.sameLine();
                    l->LightConeStart(gui.horizontalSlider(l->LightConeStart(), 0.0f, 360.0f));
                }
                break;
            case 4:
                if (l) {
                    l->LightEnabled(!l->LightEnabled());
                    // Entries 4 and 5 are one-off actions. Going back to the radius editor keeps
                    // them from toggling again on the next pass.
                    selection = 0;
                }
                break;
            case 5:
                selection = 0;
                toggleFullscreen();
                break;
            default: break;
        }
    });
}

void CreateLight_Kivo::describe(eng::TypeBuilder<CreateLight_Kivo>& t) {
    t.field("spawnPoint", &CreateLight_Kivo::spawnPoint);
    t.field("initialRadius", &CreateLight_Kivo::initialRadius);
    t.field("maxRadius", &CreateLight_Kivo::maxRadius);
    t.field("minRadius", &CreateLight_Kivo::minRadius);
    t.field("isPro", &CreateLight_Kivo::isPro);
}

}  // namespace game
