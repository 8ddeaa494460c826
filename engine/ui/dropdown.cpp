/*
 * Opens a list by building a tree of objects under the canvas: a cover, a panel on it and one item
 * per option. The items and the cover refer back to the drop-down, and their events end in
 * choose() or hide(). An open list is known only by list_, so show() does nothing while it is
 * alive and hide() does nothing without it. The chosen index is stored as given and clamped when
 * read, so value_ itself may lie outside the options.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace eng::ui {

int Dropdown::value() const {
    // With 3 options a stored 7 reads as 2 and a stored -1 as 0. Without options there is no range
    // to clamp to, so the raw number is returned.
    if (options.empty()) return value_;
    return std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int v) {
    // Clamped values are compared, so with 3 options a change from 2 to 9 calls no handler, though
    // 9 is stored.
    int old = value();
    value_ = v;
    refreshCaption();
    if (value() != old) onValueChanged.invoke(value(), "onValueChanged");
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = v;
    refreshCaption();
}

void Dropdown::refreshCaption() {
    if (Text* t = captionText.get()) {
        int v = value();
        t->text = v >= 0 && v < static_cast<int>(options.size()) ? options[static_cast<size_t>(v)] : std::string();
    }
}

void Dropdown::show() {
    if (isOpen() || !canTakeFocus()) return;
    UiRect* own = object().getComponent<UiRect>();
    // The rectangle may not have met a layout pass yet, so one is run before giving up.
    if (own && !own->canvas())
        if (UiModule* m = engine().module<UiModule>()) m->layout();
    Canvas* canvas = own ? own->canvas() : nullptr;
    if (!canvas) return;  // not laid out under a canvas yet
    Engine& e = engine();
    // The corners are mapped to the canvas before measuring, so scaling between the control and
    // the canvas counts in the width.
    Vec2 lowerLeft = own->toCanvas().apply({own->rect().x, own->rect().y});
    Vec2 lowerRight = own->toCanvas().apply({own->rect().xMax(), own->rect().y});
    float width = Vec2::distance(lowerLeft, lowerRight);
    int fontSize = captionText ? captionText->fontSize : 24;

    Object& list = e.createObject("Dropdown List", &canvas->object());
    list_ = list.ref();
    UiRect& cover = requireRect(list);
    cover.anchorMin = {0, 0};
    cover.anchorMax = {1, 1};
    cover.sizeDelta = {0, 0};
    list.addComponent<Image>().color = Color::clear();
    list.addComponent<DropdownBlocker>().owner = this;

    Object& panel = e.createObject("Items", &list);
    UiRect& pr = requireRect(panel);
    // With the anchor at the cover's lower left and the pivot at the panel's top left, the panel
    // hangs down from the control's lower left corner.
    pr.anchorMin = pr.anchorMax = {0, 0};
    pr.pivot = {0, 1};
    pr.sizeDelta = {width, itemHeight * static_cast<float>(options.size())};
    pr.setAnchoredPosition(lowerLeft);
    panel.addComponent<Image>().color = {0.85f, 0.85f, 0.85f, 1.0f};

    std::vector<DropdownItem*> items;
    for (size_t i = 0; i < options.size(); ++i) {
        Object& io = e.createObject("Item " + std::to_string(i) + ": " + options[i], &panel);
        UiRect& ir = requireRect(io);
        ir.anchorMin = {0, 1};
        ir.anchorMax = {1, 1};
        ir.pivot = {0.5f, 1};
        ir.sizeDelta = {0, itemHeight};
        // At an itemHeight of 40, item 2 has its top edge 80 units below the panel's top.
        ir.setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        io.addComponent<Image>().color = Color::white();
        auto& item = io.addComponent<DropdownItem>();
        item.owner = this;
        item.index = static_cast<int>(i);
        item.colors.selected = {0.75f, 0.85f, 1.0f, 1.0f};
        items.push_back(&item);
        Object& lo = e.createObject("Item Label", &io);
        UiRect& lr = requireRect(lo);
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        lr.sizeDelta = {-20, 0};
        auto& label = lo.addComponent<Text>();
        label.text = options[i];
        label.fontSize = fontSize;
        label.color = Color::black();
        label.alignment = TextAnchor::MiddleLeft;
        label.raycastTarget = false;
    }
    // This needs a second pass because n.down points to an item that is created later.
    for (size_t i = 0; i < items.size(); ++i) {
        Navigation n;
        if (i > 0) n.up = items[i - 1];
        if (i + 1 < items.size()) n.down = items[i + 1];
        items[i]->setNavigation(n);
    }
    int v = value();
    if (v >= 0 && v < static_cast<int>(items.size())) items[static_cast<size_t>(v)]->select();
}

void Dropdown::hide() {
    Object* list = list_.get();
    if (!list) return;
    // Cleared before anything else happens, so a nested call to hide() finds no list and returns.
    list_.reset();
    EventSystem* es = EventSystem::find(engine());
    bool focusInList = false;
    // The focus is usually on an item deeper in the tree, so the parents are searched for the
    // list, while it is still in place.
    for (Object* o = es ? es->selected() : nullptr; o; o = o->parent()) focusInList = focusInList || o == list;
    engine().destroy(*list);
    list->setActive(false);  // gone from drawing and hits at once; removed at the next removal point
    // The focus comes back only if it was in the list; a selection made elsewhere stays.
    if (focusInList && canTakeFocus()) select();
}

void Dropdown::choose(int i) {
    // The list is closed before the value changes, so onValueChanged handlers can open it again
    // without it being closed after them.
    hide();
    setValue(i);
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (isOpen()) hide();
    else show();
}

void Dropdown::onSubmit() { show(); }
void Dropdown::onCancel() { hide(); }
void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list hangs under the canvas, not under this object, so it has to be closed here
    // explicitly.
    hide();
}
// The options are a public field without a setter; refreshing here brings direct edits into the
// caption.
void Dropdown::onAfterFrame() { refreshCaption(); }

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
    describeSelectable(t);
    t.field("options", &Dropdown::options);
    t.field("value", &Dropdown::value_);
    t.field("captionText", &Dropdown::captionText);
    t.field("itemHeight", &Dropdown::itemHeight);
    t.field("onValueChanged", &Dropdown::onValueChanged);
}

void DropdownItem::onPointerClick(PointerEvent&) {
    if (Dropdown* d = owner.get()) d->choose(index);
}
void DropdownItem::onSubmit() {
    if (Dropdown* d = owner.get()) d->choose(index);
}
void DropdownItem::onCancel() {
    if (Dropdown* d = owner.get()) d->hide();
}

void DropdownBlocker::onPointerClick(PointerEvent&) {
    if (Dropdown* d = owner.get()) d->hide();
}

}  // namespace eng::ui
