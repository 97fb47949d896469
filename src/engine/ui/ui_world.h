#pragma once
// The UI components the UI system visits every frame, per engine: canvases (from their awake to
// their destruction, since a canvas lays out while its object is active, enabled or not) and
// 3D texts (while enabled on an active object). The components keep the lists themselves.

#include "engine/core/component_list.h"

namespace engine {

class Engine;
class Canvas;
class TextMesh3D;

struct UiWorld {
  ComponentList<Canvas> canvases;
  ComponentList<TextMesh3D> texts;

  static UiWorld& of(Engine& engine);
};

}  // namespace engine
