// Handler lists of UI controls: bindings to behaviour methods read from scene files (through the
// type's method table, optionally with one fixed argument) and listeners added from code.
// Scene form: "onClick": [{"target": "Canvas", "type": "TitleScreen", "method": "LoadLevel", "argument": 3}]
// ("type" is optional: the first component of the target whose type has that method).
// A binding without an argument on a value-carrying list (toggle, slider, drop-down) receives the
// new value when its method takes one.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"

namespace eng::ui {

struct MethodBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    Json argument;  // null: none
};

class ActionBase {
public:
    // Reads a list of bindings (or one binding); bad entries are logged and left out.
    bool load(const Json& j, LoadContext& ctx, const Json& sampleValue);
    // Binds from code by the registered method name; false (and logged) when it does not exist.
    bool bind(Component& target, const std::string& method, Json argument = nullptr);
    const std::vector<MethodBinding>& bindings() const { return bindings_; }
    std::vector<MethodBinding>& bindings() { return bindings_; }
    void clearBindings() { bindings_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }

protected:
    int addListener(std::function<void(const Json&)> fn);
    // Calls every binding, then every listener, each inside the engine's exception boundary.
    void fire(const Json& value, const char* what) const;

private:
    std::vector<MethodBinding> bindings_;
    std::vector<std::pair<int, std::function<void(const Json&)>>> listeners_;
    int nextId_ = 1;
    mutable int depth_ = 0;
};

template <class... Args>
class Action;

template <>
class Action<> : public ActionBase {
public:
    int add(std::function<void()> fn) {
        return addListener([fn = std::move(fn)](const Json&) { fn(); });
    }
    void invoke(const char* what = "onClick") const { fire(nullptr, what); }
    static Json sample() { return nullptr; }
};

template <class T>
class Action<T> : public ActionBase {
public:
    int add(std::function<void(T)> fn) {
        return addListener([fn = std::move(fn)](const Json& j) { fn(j.get<T>()); });
    }
    void invoke(T value, const char* what = "onValueChanged") const { fire(Json(value), what); }
    static Json sample() { return Json(T{}); }
};

// Copies the bindings, with targets inside a copied tree pointing at the copies (code listeners stay behind).
void copyBindings(ActionBase& dst, const ActionBase& src, const CopyMap& m);

}  // namespace eng::ui

namespace eng {

template <class... Args>
struct FieldCodec<ui::Action<Args...>> {
    static bool load(ui::Action<Args...>& a, const Json& j, LoadContext& ctx) {
        return a.load(j, ctx, ui::Action<Args...>::sample());
    }
};
template <class... Args>
struct FieldCopy<ui::Action<Args...>> {
    static void copy(ui::Action<Args...>& dst, const ui::Action<Args...>& src, const CopyMap& m) {
        ui::copyBindings(dst, src, m);
    }
};

}  // namespace eng
