/*
 * Builds live objects from the JSON of a scene or a template. The work runs in passes: the first
 * creates the objects, sets their own properties and adds their components, while component fields
 * and "parent" links are only queued. For a scene, the queued parents are applied next, and the
 * fields are loaded last for both kinds, so a field may refer to an object that appears later in
 * the file. One Builder carries the shared state of a load: the roots, the ids and the queues.
 * Most bad data is logged and skipped, and the rest of the file still loads.
 */
#include "engine/core/scene_file.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace scene_file {
namespace {

// Serves one load only, since its ids and roots belong to a single file. It is also the
// LoadContext handed to the field loaders, which is how they resolve references and name the place
// of an error.
class Builder final : public LoadContext {
public:
    Builder(Engine& e, std::string where) : engine_(e), where_(std::move(where)) {}

    Engine& engine() override { return engine_; }
    std::string where() const override { return where_ + currentObject_; }

    // Ids win over paths. The first root whose current name or name in the file matches decides
    // the result: if the rest of the path is not found under it, null comes back without trying
    // another root of the same name.
    Object* resolveObject(const std::string& key) override {
        if (auto it = ids_.find(key); it != ids_.end()) return it->second;
        // A path of names from one of this file's roots.
        size_t slash = key.find('/');
        // For "Player/Arm/Hand" the slash is at 6, so `first` is "Player" and findPath gets
        // "Arm/Hand". Without a slash, substr takes the whole key and the root itself is the
        // answer.
        std::string first = key.substr(0, slash);
        for (Object* r : roots_)
            if (r->name() == first || rootFileNames_[r] == first) return slash == std::string::npos ? r : r->findPath(key.substr(slash + 1));
        return nullptr;
    }

    // Creates the object for one entry and, through readObject, everything below it.
    // `nameOverride` beats the entry's own "name". Returns null, with nothing added to roots_,
    // when the entry is not a JSON object or its template cannot be placed.
    Object* build(const Json& entry, Object* parent, const std::string* nameOverride) {
        if (!entry.is_object()) {
            log::error("Bad object entry in " + where_ + ": not a JSON object.");
            return nullptr;
        }
        Object* o = nullptr;
        bool placed = entry.contains("template");
        if (placed) {
            if (!entry["template"].is_string()) {
                log::error("Bad template name in " + where_ + ".");
                return nullptr;
            }
            // A template placed in a scene keeps the template root's own name unless renamed.
            std::string tname = entry["template"].get<std::string>();
            std::string entryName = textProperty(entry, "name", std::string());
            // An empty name counts as no rename, so the template root keeps its own name.
            const std::string* rename = nameOverride ? nameOverride : (entryName.empty() ? nullptr : &entryName);
            o = instantiateInline(tname, parent, rename);
            if (!o) return nullptr;
        } else {
            std::string name = nameOverride ? *nameOverride : textProperty(entry, "name", std::string("Object"));
            o = &engine_.createObject(name, parent);
        }
        // The second test covers a template built under a live parent: its first object is a root
        // of the file although it has a parent. This has to come before readObject, whose children
        // would otherwise find roots_ empty and be taken for roots.
        if (parent == nullptr || roots_.empty()) {
            roots_.push_back(o);
            auto n = entry.find("name");
            // The file's own name is kept because the object may carry another: a template root
            // written as "Enemy" but created as "Boss" is still found by the path "Enemy/Gun".
            rootFileNames_[o] = n != entry.end() && n->is_string() ? n->get<std::string>() : o->name();
        }
        readObject(*o, entry, placed);
        return o;
    }

    // Must run once all objects exist and the parents are applied, because loaders resolve
    // references through this Builder. A bad or unknown field is logged, and the remaining ones
    // still load.
    void applyFields() {
        for (auto& p : pendingFields_) {
            currentObject_ = ", object \"" + p.object->name() + "\"";
            const TypeInfo* t = p.type;
            for (auto it = p.data->begin(); it != p.data->end(); ++it) {
                const std::string& key = it.key();
                // readObject has already used these two keys.
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* f = t->field(key);
                if (!f) {
                    log::error("Unknown field \"" + key + "\" of " + t->name + " in " + where());
                    continue;
                }
                bool ok = false;
                // A loader that throws counts as a bad value, so one field cannot end the whole
                // load.
                try {
                    ok = f->load(*p.component, it.value(), *this);
                } catch (const std::exception&) {
                    ok = false;
                }
                if (!ok) log::error("Bad value for field \"" + key + "\" of " + t->name + " in " + where());
            }
        }
        pendingFields_.clear();
        currentObject_.clear();
    }

    // Top-level entries with "parent": each goes under the object its path or id names (its
    // position, rotation and scale then count from that object). Returns the objects moved.
    std::vector<Object*> applyParents() {
        std::vector<Object*> moved;
        for (auto& [o, key] : pendingParents_) {
            Object* target = resolveObject(key);
            bool loop = false;
            // Walks up from the target to see whether it lies inside `o`. Links are applied in
            // file order, so if A names B and B names A, A goes under B first; the walk from A
            // then reaches B, and B's link is refused.
            for (Transform* t = target ? &target->transform() : nullptr; t && !loop; t = t->parent())
                loop = t == &o->transform();
            if (!target || loop) {
                log::error("Bad \"parent\" in " + where_ + ", object \"" + o->name() + "\": " +
                           printable(key, 80) + (target ? " is the object itself or inside it." : " is not an object of this file."));
                continue;
            }
            o->transform().setParent(&target->transform(), false);
            moved.push_back(o);
        }
        pendingParents_.clear();
        return moved;
    }

    // Starting points for path lookups. buildScene also watches its size to learn whether an entry
    // produced an object.
    std::vector<Object*> roots_;

private:
    // A component entry waiting for applyFields. `data` points into the caller's JSON document,
    // which must stay alive and unchanged until then.
    struct PendingFields {
        Object* object;
        Component* component;
        const TypeInfo* type;
        const Json* data;
    };

    // A text property; when present but not a text, an error line and `fallback`.
    std::string textProperty(const Json& e, const char* key, std::string fallback) {
        auto it = e.find(key);
        if (it == e.end()) return fallback;
        if (it->is_string()) return it->get<std::string>();
        log::error(std::string("Bad \"") + key + "\" in " + where() + ": " + printable(it->dump(), 80) +
                   " is not a text.");
        return fallback;
    }

    void badProperty(const char* key, const Json& v, const char* expected) {
        log::error(std::string("Bad \"") + key + "\" in " + where() + ": " + printable(v.dump(), 80) + " is not " +
                   expected + ".");
    }

    Object* instantiateInline(const std::string& tname, Object* parent, const std::string* name) {
        Object* o = engine_.instantiate(tname, parent);
        if (!o) return nullptr;
        // Placed in a scene, a template keeps its root's name (no "(Clone)").
        std::string n = o->name();
        const std::string suffix = "(Clone)";
        // "Enemy(Clone)" has 12 characters and the suffix 7, leaving "Enemy". The size test comes
        // first because the unsigned subtraction would wrap for a shorter name.
        if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            n.resize(n.size() - suffix.size());
        o->setName(name ? *name : n);
        return o;
    }

    // `placed`: `o` is a template just placed by this entry, so a component entry overrides the fields
    // of the root's component of its type (the n-th entry of a type the n-th such component) and adds a
    // component only where the root has none left of that type.
    void readObject(Object& o, const Json& e, bool placed) {
        currentObject_ = ", object \"" + o.name() + "\"";
        static const char* known[] = {"name", "id", "tag", "layer", "static", "active", "position", "rotation",
                                      "euler", "angle", "scale", "components", "children", "template", "parent"};
        // Unknown keys are only reported; the known ones are still applied.
        for (auto it = e.begin(); it != e.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) log::error("Unknown object property \"" + it.key() + "\" in " + where());
        }
        // Only queued here, since the object it names may not have been created yet.
        if (auto v = e.find("parent"); v != e.end()) {
            if (!v->is_string())
                badProperty("parent", *v, "a text");
            else if (o.transform().parent() != nullptr)
                log::error("\"parent\" in " + where() + " is allowed on top-level entries only.");
            else
                pendingParents_.push_back({&o, v->get<std::string>()});
        }
        if (auto v = e.find("id"); v != e.end()) {
            if (v->is_string())
                ids_[v->get<std::string>()] = &o;
            else
                badProperty("id", *v, "a text");
        }
        if (auto v = e.find("tag"); v != e.end()) {
            if (v->is_string())
                o.setTag(v->get<std::string>());
            else
                badProperty("tag", *v, "a text");
        }
        if (auto v = e.find("layer"); v != e.end()) {
            // The range is checked as long long before narrowing to int, so a huge number cannot
            // wrap into a valid layer.
            if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 31)
                o.setLayer(v->get<int>());
            else
                badProperty("layer", *v, "a layer number from 0 to 31");
        }
        if (auto v = e.find("static"); v != e.end()) {
            if (v->is_boolean())
                o.setStatic(v->get<bool>());
            else
                badProperty("static", *v, "true or false");
        }
        // Set before components and children are read, so those join an object whose own active
        // flag is already in place.
        if (auto v = e.find("active"); v != e.end()) {
            if (v->is_boolean())
                o.setActive(v->get<bool>());
            else
                badProperty("active", *v, "true or false");
        }
        Transform& t = o.transform();
        // The contains test is needed because operator[] on a const Json requires the key to
        // exist.
        if (e.contains("position")) {
            Vec3 p;
            if (FieldCodec<Vec3>::load(p, e["position"], *this))
                t.setLocalPosition(p);
            else
                log::error("Bad position in " + where());
        }
        // "rotation", "euler" and "angle" all set the same local rotation. When several are valid,
        // "angle" beats "euler" and "euler" beats "rotation", whatever their order in the file.
        if (e.contains("rotation")) {
            Quat q;
            if (FieldCodec<Quat>::load(q, e["rotation"], *this))
                t.setLocalRotation(q);
            else
                log::error("Bad rotation in " + where());
        }
        if (e.contains("euler")) {
            Vec3 d;
            if (FieldCodec<Vec3>::load(d, e["euler"], *this))
                t.setLocalRotation(Quat::euler(d));
            else
                log::error("Bad euler in " + where());
        }
        if (auto v = e.find("angle"); v != e.end()) {
            float degrees = 0;
            if (FieldCodec<float>::load(degrees, *v, *this))
                t.setLocalRotation(Quat::euler(0, 0, degrees));
            else
                badProperty("angle", *v, "a finite number of degrees");
        }
        if (e.contains("scale")) {
            Vec3 s{1, 1, 1};
            float v = 0;
            // A single number scales all three axes alike: 2 becomes (2, 2, 2).
            if (e["scale"].is_number()) {
                if (FieldCodec<float>::load(v, e["scale"], *this)) {
                    s = {v, v, v};
                    t.setLocalScale(s);
                } else {
                    log::error("Bad scale in " + where());
                }
            } else if (FieldCodec<Vec3>::load(s, e["scale"], *this)) {
                // The Vec3 codec fills a missing z with 0, which would flatten the object, so [2,
                // 3] becomes (2, 3, 1).
                if (e["scale"].is_array() && e["scale"].size() == 2) s.z = 1;
                t.setLocalScale(s);
            } else {
                log::error("Bad scale in " + where());
            }
        }
        if (e.contains("components")) {
            const Json& list = e["components"];
            if (!list.is_array()) {
                log::error("\"components\" is not a list in " + where());
            } else {
                // Template components already claimed by an entry of this list, so a second entry
                // of the same type does not override the first one's component again.
                std::vector<Component*> used;
                for (const Json& c : list) {
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                        log::error("Component without a type in " + where());
                        continue;
                    }
                    std::string type = c["type"].get<std::string>();
                    const TypeInfo* ti = TypeRegistry::instance().find(type);
                    if (!ti) {
                        log::error("Unknown component type \"" + type + "\" in " + where());
                        continue;
                    }
                    Component* comp = placed ? placedComponent(o, *ti, used) : nullptr;
                    if (!comp) comp = ti->add(o);
                    // Only components derived from Behaviour can be switched; for others the key
                    // has no effect.
                    if (c.contains("enabled") && c["enabled"].is_boolean())
                        if (auto* b = dynamic_cast<Behaviour*>(comp)) b->setEnabled(c["enabled"].get<bool>());
                    // `c` is a reference into the document, so the stored address outlives this
                    // loop.
                    pendingFields_.push_back({&o, comp, ti, &c});
                }
            }
        }
        // Children come last: each nested readObject overwrites and then clears currentObject_, so
        // a message about this object logged after them would lose its name.
        if (e.contains("children")) {
            const Json& list = e["children"];
            if (!list.is_array()) {
                log::error("\"children\" is not a list in " + where());
            } else {
                for (const Json& ch : list) build(ch, &o, nullptr);
            }
        }
        currentObject_.clear();
    }

    // The placed root's first component of type `ti` not yet overridden by this entry, or null.
    static Component* placedComponent(Object& o, const TypeInfo& ti, std::vector<Component*>& used) {
        for (auto& c : o.components()) {
            const Component& component = *c;
            // Needs the exact type, so a derived component is not overridden by an entry for its
            // base. Components about to be removed are passed over.
            if (c->removalPending() || std::type_index(typeid(component)) != ti.type) continue;
            if (std::find(used.begin(), used.end(), c.get()) != used.end()) continue;
            used.push_back(c.get());
            return c.get();
        }
        return nullptr;
    }

    Engine& engine_;
    std::string where_;
    // Suffix that where() adds to where_, such as `, object "Player"`; empty while no object is
    // being read.
    std::string currentObject_;
    std::unordered_map<std::string, Object*> ids_;
    // Names of the roots as written in the file, or the object's own name when the entry has none.
    std::unordered_map<Object*, std::string> rootFileNames_;
    std::vector<PendingFields> pendingFields_;
    std::vector<std::pair<Object*, std::string>> pendingParents_;
};

}  // namespace

// Takes either a bare list of entries or an object holding the list under "objects". Returns the
// objects that stay at top level, in file order; the result is empty when there is no list.
std::vector<Object*> buildScene(Engine& engine, const Json& data, const std::string& where) {
    Builder b(engine, where);
    const Json* list = &data;
    if (data.is_object() && data.contains("objects")) list = &data["objects"];
    if (!list->is_array()) {
        log::error("Scene file " + where + " has no list of objects.");
        return {};
    }
    std::vector<Object*> roots;
    for (const Json& entry : *list) {
        size_t before = b.roots_.size();
        b.build(entry, nullptr, nullptr);
        if (b.roots_.size() > before) roots.push_back(b.roots_.back());
    }
    b.roots_ = roots;
    // Moved objects leave only the returned list. They stay in b.roots_, so a path that starts
    // with such an object's own name still resolves while the fields load.
    for (Object* o : b.applyParents()) std::erase(roots, o);
    b.applyFields();
    return roots;
}

// Builds one entry as a template root named `rootName`, whatever name the file gives it.
// References in its fields resolve only through the template's own ids or from its root, not
// through objects around `parent`. Returns null when the root cannot be built.
Object* buildTemplate(Engine& engine, const Json& data, const std::string& where, Object* parent,
                      const std::string& rootName) {
    Builder b(engine, where);
    Object* root = b.build(data, parent, &rootName);
    if (!root) return nullptr;
    b.roots_ = {root};
    b.applyFields();
    return root;
}

}  // namespace scene_file
}  // namespace eng
