#pragma once
// TouchControlsLayout, on the level's on-screen controls: where the player wants the stick and
// each fight button, how big, and how see-through. The layout is stored in the preferences
// ("layout_<control>_x", "_y", "_scale" and "layout_opacity") and applied when the level
// starts, so it survives restarts and updates; a control the store does not name keeps its
// authored place.
//
// The editor, opened from the pause panel: the player drags a control to move it (a touch or a
// click on it selects it too), SIZE - / + and OPACITY - / + change the selected control and
// all of them, RESET goes back to the authored layout, DONE stores it and returns to the pause
// panel. A control dropped over another one or past the screen's safe edge goes back to where
// its drag began, and the editor says why; the other control sets count too, for a button that
// two sets share moves in both.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect2d.h"

namespace engine {
class UiGraphic;
class UiRect;
class UiText;
}  // namespace engine

namespace game {

class TouchControlsLayout : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TouchControlsLayout";
  static void bind(engine::TypeBuilder<TouchControlsLayout>& type);

  // The controls the player can move, by their object names (a name shared by two control
  // sets moves both: a shooting level's Punch sits where the fighting Punch does).
  std::vector<engine::ObjectRef> controls;
  engine::ObjectRef editor;            // the editor's overlay
  engine::ObjectRef return_panel;      // the pause panel, hidden while editing
  engine::Ref<engine::UiText> status;  // the selected control, refusals
  float safeMargin = 16;               // screen pixels kept clear at every edge

  static constexpr float kMinScale = 0.6f, kMaxScale = 1.6f, kScaleStep = 0.1f;
  static constexpr float kMinOpacity = 0.3f, kOpacityStep = 0.1f;

  void start() override;
  void update() override;

  void open_layout_editor();
  void close_layout_editor();
  void reset_layout();
  void size_up() { Resize(kScaleStep); }
  void size_down() { Resize(-kScaleStep); }
  void opacity_up() { SetOpacity(opacity_ + kOpacityStep); }
  void opacity_down() { SetOpacity(opacity_ - kOpacityStep); }

  bool editing() const { return editing_; }
  float opacity() const { return opacity_; }
  // Moves a control by name as a drag would, with the same checks; false if refused.
  bool MoveControl(const std::string& name, engine::Vec2 anchored_position);
  std::string selected() const { return selected_; }

 private:
  struct Authored {
    std::string name;
    engine::Ref<engine::UiRect> rect;
    engine::Vec2 position, size;
  };
  void CaptureAuthored();
  void ApplyStored();
  void Store() const;
  void Resize(float step);
  void SetOpacity(float opacity);
  void ApplyOpacity();
  void FollowTouches();
  bool LayoutFits(const Authored& moved) const;
  engine::Rect2D PlaceOf(const engine::UiRect& control) const;
  bool MayShowTogether(const engine::UiRect& a, const engine::UiRect& b) const;
  Authored* ControlAt(engine::Vec2 screen_point);
  Authored* Find(const std::string& name);
  float ScaleOf(const Authored& a) const;
  void Say(const std::string& text);

  std::vector<Authored> authored_;
  struct Tint {
    engine::Ref<engine::UiGraphic> graphic;
    float alpha;
  };
  std::vector<Tint> tints_;
  float opacity_ = 1;
  bool editing_ = false;
  std::string selected_;
  int drag_finger_ = -1;
  engine::Vec2 drag_start_position_;
};

void register_touch_controls_layout_types(engine::TypeRegistry& registry);

}  // namespace game
