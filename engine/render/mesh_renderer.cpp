/*
 * Queues an object's mesh for drawing and loads meshes given as data in scene files. collect looks
 * up the MeshFilter on the same object each time, so swapping its mesh takes effect without
 * telling the renderer, and it takes the depth from the centre of the world bounds. The loader
 * builds a mesh through its checked setters and hands it to the filter only when all of them
 * succeed.
 */
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/render.h"

namespace eng {

Bounds MeshRenderer::bounds() const {
    Mat4 m = transform().localToWorld();
    MeshFilter* f = object().getComponent<MeshFilter>();
    Mesh* mesh = f ? f->mesh.get() : nullptr;
    if (!mesh) return {m.transformPoint({}), {}};
    Bounds b = mesh->bounds();
    Vec3 lo = b.min(), hi = b.max();
    Vec3 first = m.transformPoint(lo);
    Vec3 wlo = first, whi = first;
    // Rotation can make any corner the outermost, so all eight are tried; bits 0, 1 and 2 of i
    // choose the high x, y and z. For example, i = 5 gives high x, low y, high z.
    for (int i = 0; i < 8; ++i) {
        Vec3 p = m.transformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        wlo = {std::min(wlo.x, p.x), std::min(wlo.y, p.y), std::min(wlo.z, p.z)};
        whi = {std::max(whi.x, p.x), std::max(whi.y, p.y), std::max(whi.z, p.z)};
    }
    return Bounds::fromMinMax(wlo, whi);
}

MaterialRef MeshRenderer::defaultMaterial() const {
    Render* r = render();
    return r ? r->defaultMeshMaterial() : MaterialRef{};
}

void MeshRenderer::collect(DrawList& list, const Camera& cam) {
    MeshFilter* f = object().getComponent<MeshFilter>();
    Mesh* mesh = f ? f->mesh.get() : nullptr;
    MaterialRef mat = sharedMaterial();
    if (!mesh || !mat || !mesh->hasTriangles()) return;
    list.mesh(*this, cam.depthOf(bounds().center), mat.get(), mesh, transform().localToWorld());
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) { describeRenderer(t); }

}  // namespace eng

namespace eng {

void MeshFilter::describe(TypeBuilder<MeshFilter>& t) {
    t.field("mesh", std::function<bool(MeshFilter&, const Json&, LoadContext&)>(
                        [](MeshFilter& f, const Json& j, LoadContext& ctx) {
                            if (!j.is_object()) return false;
                            std::vector<Vec3> v;
                            std::vector<int32_t> tri;
                            std::vector<Color> col;
                            std::vector<Vec2> uv;
                            std::vector<Vec3> n;
                            // A missing key passes and leaves its array empty; a key that is
                            // present must load, or the whole mesh is refused.
                            auto get = [&](const char* key, auto& out) {
                                return !j.contains(key) ||
                                       FieldCodec<std::remove_reference_t<decltype(out)>>::load(out, j[key], ctx);
                            };
                            if (!get("vertices", v) || !get("triangles", tri) || !get("colors", col) || !get("uvs", uv) ||
                                !get("normals", n))
                                return false;
                            auto m = makeAsset<Mesh>(f.object().name());
                            // Arrays go in dependency order: vertices first, then what refers to them.
                            bool ok = m->setVertices(v) && m->setTriangles(tri) && m->setColors(col) && m->setUVs(uv) &&
                                      m->setNormals(n);
                            // On failure the filter keeps the mesh it had, and the setter that
                            // refused has logged why under the object's name.
                            if (ok) f.mesh = m;
                            return ok;
                        }));
}

}  // namespace eng
