// Registration of the UI component types with their designer fields.
#pragma once

namespace eng {

// UiRect, Canvas, Image, Text, Button, Toggle, Slider, Dropdown, ScrollView, PointerEvents, EventSystem.
void registerUiTypes();

}  // namespace eng
