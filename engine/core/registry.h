// Component types by name, with their designer fields and the methods UI controls can call.
// Each behaviour class declares its fields once, in a static `describe` function:
//
//   static void describe(eng::TypeBuilder<PlayerJump>& t) { t.field("jumpForce", &PlayerJump::jumpForce); }
//
// and its layer registers it: registry.add<PlayerJump>("PlayerJump"). A type with class-wide
// (static) fields also declares `static void resetClassWide()`, which the registry keeps as its reset.
// The same table loads scene and template files and copies fields between components.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

class Object;
class Component;
class Engine;
using Json = nlohmann::json;

// What a field loader can ask while a scene or template file is read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual Engine& engine() = 0;
    // An object of the file being read, by its "id" or by a "/"-path of names from a root.
    virtual Object* resolveObject(const std::string& key) = 0;
    // Where messages about bad data point: "scenes/Game.json, object \"Player\"".
    virtual std::string where() const = 0;
    void fail(const std::string& message) const;
};

// Conversion of one field type from JSON. Engine layers specialise it for their asset types.
template <class T, class Enable = void>
struct FieldCodec;

bool readNumber(const Json& j, double& out);

template <>
struct FieldCodec<bool> {
    static bool load(bool& v, const Json& j, LoadContext&) {
        if (j.is_boolean()) { v = j.get<bool>(); return true; }
        if (j.is_number_integer()) { v = j.get<long long>() != 0; return true; }
        return false;
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool load(T& v, const Json& j, LoadContext&) {
        double d;
        if (!readNumber(j, d)) return false;
        if constexpr (std::is_integral_v<T>) {
            if (d != static_cast<double>(static_cast<long long>(d))) return false;
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d > static_cast<double>(std::numeric_limits<T>::max()))
                return false;
        } else if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            return false;  // finite as a double, but not in the field's own precision
        }
        v = static_cast<T>(d);
        return true;
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool load(T& v, const Json& j, LoadContext&) {
        if (!j.is_number_integer()) return false;
        v = static_cast<T>(j.get<long long>());
        return true;
    }
};
template <>
struct FieldCodec<std::string> {
    static bool load(std::string& v, const Json& j, LoadContext&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};
template <>
struct FieldCodec<Vec2> {
    static bool load(Vec2& v, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Vec3> {
    static bool load(Vec3& v, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Quat> {
    static bool load(Quat& v, const Json& j, LoadContext&);  // [x,y,z,w] or {"euler":[x,y,z]}
};
template <>
struct FieldCodec<Color> {
    static bool load(Color& v, const Json& j, LoadContext&);  // [r,g,b] or [r,g,b,a]
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return false;
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::load(out[i], j[i], ctx)) return false;
        v = std::move(out);
        return true;
    }
};

// Object references: "path/of/names", {"ref": "id or path"}, or null.
Object* loadObjectReference(const Json& j, LoadContext& ctx, bool& ok);
Component* findComponentByType(Object& o, std::string_view typeName);

template <>
struct FieldCodec<Ref<Object>> {
    static bool load(Ref<Object>& v, const Json& j, LoadContext& ctx) {
        bool ok = true;
        Object* o = loadObjectReference(j, ctx, ok);
        v = Ref<Object>(o);
        return ok;
    }
};
// A component reference names the object and optionally the type: {"ref": "Face", "type": "Sprite"}.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool load(Ref<T>& v, const Json& j, LoadContext& ctx) {
        bool ok = true;
        Object* o = loadObjectReference(j, ctx, ok);
        if (!ok) return false;
        if (!o) {
            v = nullptr;
            return true;
        }
        T* c = nullptr;
        if (j.is_object() && j.contains("type") && j["type"].is_string())
            c = dynamic_cast<T*>(findComponentByType(*o, j["type"].get<std::string>()));
        else
            c = o->getComponent<T>();
        v = Ref<T>(c);
        return c != nullptr;
    }
};

// Maps objects and components of a copied tree to their copies (others map to themselves).
class CopyMap {
public:
    virtual ~CopyMap() = default;
    virtual Object* map(Object* o) const = 0;
    virtual Component* map(Component* c) const = 0;
};

// Copying one field type from a live component to its copy; handles are remapped into the copy.
template <class T, class Enable = void>
struct FieldCopy {
    static void copy(T& dst, const T& src, const CopyMap&) { dst = src; }
};
template <class T>
struct FieldCopy<Ref<T>> {
    static void copy(Ref<T>& dst, const Ref<T>& src, const CopyMap& m) {
        T* p = src.get();
        if (!p) {
            dst = nullptr;
            return;
        }
        if constexpr (std::is_base_of_v<Component, T>)
            dst = Ref<T>(static_cast<T*>(m.map(static_cast<Component*>(p))));
        else
            dst = Ref<T>(m.map(p));
    }
};
template <class T>
struct FieldCopy<std::vector<T>> {
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CopyMap& m) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCopy<T>::copy(dst[i], src[i], m);
    }
};

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, LoadContext&)> load;
    // Copies the field from a live component to its copy; absent for fields with custom loaders.
    std::function<void(Component& dst, const Component& src, const CopyMap&)> copy;
};

// A method callable from data (UI handler bindings); the argument is null when there is none.
// `call` throws std::invalid_argument when the argument does not convert to the parameter type;
// `accepts` tells beforehand (a method without a parameter accepts only null).
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const Json& argument)> call;
    std::function<bool(const Json& argument)> accepts;
};

namespace detail {
// Converts a method argument with the same rules as designer fields (range-checked numbers).
template <class A>
bool convertArgument(const Json& j, A& out) {
    struct NoContext final : LoadContext {
        Engine& engine() override { throw std::logic_error("no engine while converting an argument"); }
        Object* resolveObject(const std::string&) override { return nullptr; }
        std::string where() const override { return "a method argument"; }
    } ctx;
    return FieldCodec<A>::load(out, j, ctx);
}
}  // namespace detail

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(Object&)> add;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    int startPriority = 0;  // lower starts first within one batch of start-ups
    // Puts the type's class-wide (static) fields back to their declared values; absent when it has none.
    std::function<void()> resetClassWide;
    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class Base, class F>
    TypeBuilder& field(std::string name, F Base::*member) {
        info_.fields.push_back({std::move(name),
                                [member](Component& c, const Json& j, LoadContext& ctx) {
                                    return FieldCodec<F>::load(static_cast<T&>(c).*member, j, ctx);
                                },
                                [member](Component& dst, const Component& src, const CopyMap& m) {
                                    FieldCopy<F>::copy(static_cast<T&>(dst).*member,
                                                       static_cast<const T&>(src).*member, m);
                                }});
        return *this;
    }
    // A field with a custom loader (setters, derived state).
    TypeBuilder& field(std::string name, std::function<bool(T&, const Json&, LoadContext&)> fn) {
        info_.fields.push_back({std::move(name),
                                [fn](Component& c, const Json& j, LoadContext& ctx) {
                                    return fn(static_cast<T&>(c), j, ctx);
                                },
                                nullptr});
        return *this;
    }
    template <class Base>
    TypeBuilder& method(std::string name, void (Base::*fn)()) {
        info_.methods.push_back({std::move(name), [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); },
                                 [](const Json& j) { return j.is_null(); }});
        return *this;
    }
    template <class Base, class Arg>
    TypeBuilder& method(std::string name, void (Base::*fn)(Arg)) {
        using A = std::remove_cvref_t<Arg>;
        info_.methods.push_back({std::move(name),
                                 [fn](Component& c, const Json& j) {
                                     A a{};
                                     if (!j.is_null() && !detail::convertArgument(j, a))
                                         throw std::invalid_argument("bad argument " + j.dump());
                                     (static_cast<T&>(c).*fn)(a);
                                 },
                                 [](const Json& j) {
                                     A a{};
                                     return !j.is_null() && detail::convertArgument(j, a);
                                 }});
        return *this;
    }
    TypeBuilder& startPriority(int p) {
        info_.startPriority = p;
        return *this;
    }

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    void add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->add = [](Object& o) -> Component* { return &o.addComponent<T>(); };
        TypeBuilder<T> b(*info);
        if constexpr (requires(TypeBuilder<T>& tb) { T::describe(tb); }) T::describe(b);
        if constexpr (requires { T::resetClassWide(); }) info->resetClassWide = [] { T::resetClassWide(); };
        insert(std::move(info));
    }
    // Runs every registered type's class-wide reset (a type with a `static void resetClassWide()`
    // gets one). The game never calls it: tests do, between cases, so none sees another's statics.
    void resetClassWide() const;
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;

private:
    void insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace eng
