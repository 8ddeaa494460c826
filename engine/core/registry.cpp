/*
 * Converts JSON values into the engine's field types and looks up component types, fields and
 * methods by name. List-shaped vectors, quaternions and colours are read through readFloats, which
 * rejects wrong lengths, non-numbers and values a float cannot hold. A codec that fails returns
 * false and leaves the caller's value as it was. Component types sit in one shared registry,
 * filled through insert and searched by name or by std::type_index.
 */
#include "engine/core/registry.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

void LoadContext::fail(const std::string& message) const { log::error(message + " in " + where()); }

bool readNumber(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return std::isfinite(out);
}

// Entries of `out` past `n` keep what the caller put there, which is how optional parts get
// defaults: [3, 4] read as a Vec3 gives (3, 4, 0), and a three-number Color gets alpha 1.
static bool readFloats(const Json& j, float* out, size_t minN, size_t maxN, size_t& n) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    n = j.size();
    for (size_t i = 0; i < n; ++i) {
        double d;
        if (!readNumber(j[i], d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool FieldCodec<Vec2>::load(Vec2& v, const Json& j, LoadContext&) {
    float f[2];
    size_t n;
    if (!readFloats(j, f, 2, 2, n)) return false;
    v = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vec3>::load(Vec3& v, const Json& j, LoadContext&) {
    float f[3] = {0, 0, 0};
    size_t n;
    if (!readFloats(j, f, 2, 3, n)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

// The {"euler": [x, y, z]} form and the plain number both go through Quat::euler; a four-number
// list is normalized, so its length need not be 1.
bool FieldCodec<Quat>::load(Quat& v, const Json& j, LoadContext& ctx) {
    if (j.is_object() && j.contains("euler")) {
        Vec3 e;
        if (!FieldCodec<Vec3>::load(e, j["euler"], ctx)) return false;
        v = Quat::euler(e);
        return true;
    }
    if (j.is_number()) {  // an angle about z in degrees
        v = Quat::euler(0, 0, j.get<float>());
        return true;
    }
    float f[4];
    size_t n;
    if (!readFloats(j, f, 4, 4, n)) return false;
    v = Quat{f[0], f[1], f[2], f[3]}.normalized();
    return true;
}

bool FieldCodec<Color>::load(Color& v, const Json& j, LoadContext&) {
    float f[4] = {0, 0, 0, 1};
    size_t n;
    if (!readFloats(j, f, 3, 4, n)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

// A null result has two meanings, told apart by `ok`: true for a JSON null, false for a wrong
// shape or a key that resolves to nothing.
Object* loadObjectReference(const Json& j, LoadContext& ctx, bool& ok) {
    ok = true;
    if (j.is_null()) return nullptr;
    std::string key;
    if (j.is_string()) {
        key = j.get<std::string>();
    } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        key = j["ref"].get<std::string>();
    } else {
        ok = false;
        return nullptr;
    }
    Object* o = ctx.resolveObject(key);
    if (!o) ok = false;
    return o;
}

Component* findComponentByType(Object& o, std::string_view typeName) {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    if (!t) return nullptr;
    for (auto& c : o.components()) {
        // Compares the exact dynamic type, so a component of a derived class does not match its
        // base's name.
        const Component& component = *c;
        if (std::type_index(typeid(component)) == t->type) return c.get();
    }
    return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) return;  // the first registration of a name stays
    TypeInfo* raw = info.get();
    // byType_ holds plain pointers to infos that byName_ owns, so the two maps must be filled
    // together.
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(info);
}

void TypeRegistry::resetClassWide() const {
    for (auto& [type, info] : byType_)
        if (info->resetClassWide) info->resetClassWide();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace eng
