// The link to the drawing layer: window size, overlay passes, and drawing laid-out canvases.
// Every function does nothing (and returns false) when the drawing layer is not installed.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/layout.h"

namespace eng::ui {

bool rendererScreenSize(Engine& engine, Vec2& out);
// Adds the canvas and immediate-mode overlay passes; each receives the drawing layer's screen canvas.
bool connectToRenderer(Engine& engine, std::vector<int>& overlayIds, std::function<void(void*)> canvasPass,
                       std::function<void(void*)> immediatePass);
void disconnectRenderer(Engine& engine, std::vector<int>& overlayIds);
void drawCanvasLayout(Engine& engine, const CanvasLayout& layout, void* screenCanvas);
// Flushes what the screen canvas has queued, before other code draws with OpenGL.
void flushScreenCanvas(void* screenCanvas);

}  // namespace eng::ui
