/*
 * Builds the shared UI world and drives it by writing scripted input and then running frames, so
 * each helper returns after the engine has processed its input.
 */
#include "tests/ui/ui_fixture.h"

namespace ui_test {

void registerTestTypes() {
    eng::registerUiTypes();
    eng::TypeRegistry::instance().add<MenuProbe>("UiTestProbe");
}

UiFixture::UiFixture() {
    // Comes first so that scenes can name "UiTestProbe" as soon as a test body starts.
    registerTestTypes();
    ui = &engine.addModule<eng::ui::UiModule>(engine);
    ui->setScreenSize({1280, 720});
    input = &ui->useScriptedInput();
    canvasObject = &engine.createObject("Canvas");
    canvas = &canvasObject->addComponent<eng::ui::Canvas>();
    events = &engine.createObject("EventSystem").addComponent<eng::ui::EventSystem>();
}

void UiFixture::click(eng::Vec2 p) {
    input->pointerDown(p);
    frame();
    input->pointerUp(p);
    frame();
}

void UiFixture::move(eng::Vec2 d) {
    input->next.move = d;
    frame();
    input->next.move = {};
    frame();
}

void UiFixture::submit() {
    input->next.submit = true;
    frame();
}

void UiFixture::cancel() {
    input->next.cancel = true;
    frame();
}

std::string UiFixture::selectedName() const {
    // Looks the event system up instead of using the events member, since a loaded scene may bring
    // its own.
    eng::ui::EventSystem* es = eng::ui::EventSystem::find(const_cast<eng::Engine&>(engine));
    eng::Object* o = es ? es->selected() : nullptr;
    return o ? o->name() : "(none)";
}

}  // namespace ui_test
