/*
 * Connects UI events to component methods named in data and to listeners added in code. load and
 * bind look the method up in the TypeRegistry and check its argument beforehand, so a bad binding
 * is reported at setup and never stored. fire then calls the stored bindings first and the
 * listeners after them.
 */
#include "engine/ui/action.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng::ui {
namespace {

// The component of `o` that the binding calls, and its method; null when there is none.
Component* findTarget(Object& o, const std::string& type, const std::string& method, const MethodInfo*& info) {
    for (auto& c : o.components()) {
        // typeid on a reference yields the component's dynamic type, which is what the registry is
        // asked for.
        const Component& component = *c;
        const TypeInfo* t = TypeRegistry::instance().find(std::type_index(typeid(component)));
        if (!t || (!type.empty() && t->name != type)) continue;
        if (const MethodInfo* m = t->method(method)) {
            info = m;
            return c.get();
        }
        // With a type given, the first component of that type decides, and later ones are not
        // tried. Without one, the search goes on to the first component that has the method.
        if (!type.empty()) return nullptr;
    }
    return nullptr;
}

bool argumentFits(const MethodInfo& m, const Json& argument, const Json& sample) {
    if (!m.accepts) return true;
    if (!argument.is_null()) return m.accepts(argument);
    // Without a fixed argument the method gets the value of the event, or nothing.
    return m.accepts(nullptr) || (!sample.is_null() && m.accepts(sample));
}

}  // namespace

bool ActionBase::load(const Json& j, LoadContext& ctx, const Json& sample) {
    // Null leaves existing bindings alone, while an empty array removes them all.
    if (j.is_null()) return true;
    const Json list = j.is_array() ? j : Json::array({j});
    bindings_.clear();
    // A faulty entry is reported and skipped, and the rest still load.
    for (const Json& b : list) {
        if (!b.is_object() || !b.contains("method") || !b["method"].is_string() || !b.contains("target")) {
            ctx.fail("Handler binding needs \"target\" and \"method\"");
            continue;
        }
        bool ok = true;
        Object* o = loadObjectReference(b["target"], ctx, ok);
        std::string method = b["method"].get<std::string>();
        if (!ok || !o) {
            ctx.fail("Handler target " + b["target"].dump() + " of \"" + method + "\" not found");
            continue;
        }
        std::string type = b.contains("type") && b["type"].is_string() ? b["type"].get<std::string>() : "";
        const MethodInfo* info = nullptr;
        Component* c = findTarget(*o, type, method, info);
        if (!c) {
            ctx.fail("No method \"" + method + "\" on " + (type.empty() ? "any component" : type) + " of \"" +
                     o->name() + "\"");
            continue;
        }
        // A missing argument and an explicit null are the same from here on: both let fire supply
        // the event's value.
        Json argument = b.contains("argument") ? b["argument"] : Json();
        if (!argumentFits(*info, argument, sample)) {
            ctx.fail("Bad argument " + argument.dump() + " for method \"" + method + "\" of \"" + o->name() + "\"");
            continue;
        }
        bindings_.push_back({Ref<Component>(c), info, argument});
    }
    return true;
}

bool ActionBase::bind(Component& target, const std::string& method, Json argument) {
    const MethodInfo* info = nullptr;
    Component* c = nullptr;
    if (const TypeInfo* t = TypeRegistry::instance().find(std::type_index(typeid(target))))
        if ((info = t->method(method))) c = &target;
    // No sample value is passed, so unlike in load, a method that refuses null needs a fixed
    // argument here.
    if (!c || !argumentFits(*info, argument, nullptr)) {
        log::error("Cannot bind method \"" + method + "\" of \"" + target.object().name() + "\" with argument " +
                   argument.dump());
        return false;
    }
    bindings_.push_back({Ref<Component>(c), info, std::move(argument)});
    return true;
}

void copyBindings(ActionBase& dst, const ActionBase& src, const CopyMap& m) {
    // Listeners stay with the source; only bindings are copied, and their live targets are then
    // passed through the copy map.
    dst.bindings() = src.bindings();
    for (MethodBinding& b : dst.bindings())
        if (Component* c = b.target.get()) b.target = Ref<Component>(m.map(c));
}

int ActionBase::addListener(std::function<void(const Json&)> fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    // Ids are not reused, so removing the same listener twice does nothing the second time.
    return nextId_++;
}

void ActionBase::removeListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

void ActionBase::fire(const Json& value, const char* what) const {
    // A handler that keeps changing the control it handles would recurse without end.
    if (depth_ >= 8) {
        log::error(std::string("UI handlers of ") + what + " nested too deeply; the innermost call was dropped");
        return;
    }
    ++depth_;
    // Handlers may add or remove bindings and listeners while running, so the loops walk copies. A
    // listener removed during the event is still called this once.
    auto bindings = bindings_;
    auto listeners = listeners_;
    for (const MethodBinding& b : bindings) {
        Component* c = b.target.get();
        // An earlier handler of the same event may have removed this target.
        if (!c || c->removalPending()) continue;
        Json arg = b.argument;
        // A fixed argument wins. Otherwise the event's value is passed only if the method refuses
        // null: on an event of 0.5, a method that accepts null gets null.
        if (arg.is_null() && !value.is_null() && b.method->accepts && !b.method->accepts(nullptr)) arg = value;
        c->engine().guarded(c, what, [&] { b.method->call(*c, arg); });
    }
    for (auto& l : listeners) {
        // Caught per listener, so a standard exception neither stops the ones after it nor skips
        // the decrement of depth_.
        try {
            l.second(value);
        } catch (const std::exception& e) {
            Engine::reportFailure(nullptr, what, e.what());
        }
    }
    --depth_;
}

}  // namespace eng::ui
