// A drop-down list: a caption showing the chosen option, and a list of the options that opens on
// a click or a submit and closes on a choice, on cancel or on a click beside it. Setting the
// value from code calls the onValueChanged handlers only when it changes; the value is kept in
// 0..options-1 while there are options.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/action.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
public:
    Action<int> onValueChanged;
    Ref<Text> captionText;
    std::vector<std::string> options;
    float itemHeight = 40.0f;  // canvas units

    int value() const;
    void setValue(int v);
    void setValueWithoutNotify(int v);

    bool isOpen() const { return list_.alive(); }
    void show();
    void hide();
    // The object holding the open list (a child of the canvas), or null.
    Object* listObject() const { return list_.get(); }
    // Chooses option i from the open list and closes it.
    void choose(int i);

    void onPointerClick(PointerEvent& e) override;
    void onSubmit() override;
    void onCancel() override;
    void onDisable() override;
    void onAfterFrame() override;
    static void describe(TypeBuilder<Dropdown>& t);

private:
    void refreshCaption();
    int value_ = 0;
    Ref<Object> list_;
};

// One option of an open list.
class DropdownItem : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void onPointerClick(PointerEvent&) override;
    void onSubmit() override;
    void onCancel() override;
};

// The see-through cover behind an open list: a click on it closes the list.
class DropdownBlocker : public Behaviour, public PointerClickHandler {
public:
    Ref<Dropdown> owner;
    void onPointerClick(PointerEvent&) override;
};

}  // namespace eng::ui
