// The link to the drawing layer: window size, overlay passes, and drawing laid-out canvases.
// Every function does nothing (and returns false) when the drawing layer is not installed.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/layout.h"

namespace eng::ui {

bool rendererScreenSize(Engine& engine, Vec2& out);
// Whether the drawing layer draws in this frame's drawing step (its drawing may be switched off).
bool rendererDraws(Engine& engine);
// Adds the canvas and immediate-mode overlay passes; each receives the drawing layer's screen canvas.
bool connectToRenderer(Engine& engine, std::vector<int>& overlayIds, std::function<void(void*)> canvasPass,
                       std::function<void(void*)> immediatePass);
void disconnectRenderer(Engine& engine, std::vector<int>& overlayIds);
// `missingSprites` remembers sprite names that could not be loaded, so they are not looked for
// on disk again every frame.
void drawCanvasLayout(Engine& engine, const CanvasLayout& layout, void* screenCanvas,
                      std::unordered_set<std::string>& missingSprites);
// Flushes what the screen canvas has queued, before other code draws with OpenGL.
void flushScreenCanvas(void* screenCanvas);

}  // namespace eng::ui
