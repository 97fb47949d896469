// The touch layout editor on the real level scene: from the pause panel the player drags a
// control to a free place, grows it and fades the set; DONE stores it and the next start of
// the level puts everything where it was left; a drop over another control or off the screen
// goes back; RESET restores the authored layout.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "level/touch_controls_layout.h"
#include "scenarios/level_scene_fixture.h"

namespace {

using testing_support::LevelScene;

class TouchLayout : public LevelScene {
 protected:
  void OpenEditor() {
    Load(2);
    TapToStart();
    Touch("HUD/IngamePanel/PauseButton");
    ASSERT_TRUE(Shown("HUD/PausePanel"));
    Touch("HUD/PausePanel/Card/LayoutButton");
    ASSERT_TRUE(Shown("HUD/LayoutEditor"));
    ASSERT_TRUE(Layout().editing());
  }
  game::TouchControlsLayout& Layout() {
    return *Find("HUD/IngamePanel/Controls").get_component<game::TouchControlsLayout>();
  }
  engine::UiRect& Rect(const std::string& control) {
    return *Find("HUD/IngamePanel/Controls/FightingControls/" + control)
                .get_component<engine::UiRect>();
  }
  engine::Vec2 Centre(const std::string& control) { return Rect(control).screen_rect().center(); }
  // A finger put down at `from`, moved to `to` over a few frames and lifted there.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    testing_support::QueueDrag(world(), from, to, 3);
    step(7);
  }
  std::string Status() { return TextAt("HUD/LayoutEditor/Bar/Status"); }
};

TEST_F(TouchLayout, ADraggedControlIsStoredAndComesBackOnTheNextStart) {
  OpenEditor();
  const float authored_alpha = Find("HUD/IngamePanel/Controls/FightingControls/Punch")
                                   .get_component<engine::UiImage>()
                                   ->color.a;
  const engine::Vec2 before = Rect("Punch").anchored_position;
  Drag(Centre("Punch"), Centre("Punch") + engine::Vec2{-590, 80});  // into the free middle
  EXPECT_EQ(Layout().selected(), "Punch");
  const engine::Vec2 moved = Rect("Punch").anchored_position;
  EXPECT_NEAR(moved.x - before.x, -590 / Rect("Punch").canvas_scale(), 1);
  Touch("HUD/LayoutEditor/Bar/SizeUp");
  Touch("HUD/LayoutEditor/Bar/OpacityDown");
  EXPECT_EQ(Status(), "OPACITY 90%");
  Touch("HUD/LayoutEditor/Bar/DoneButton");
  EXPECT_FALSE(Shown("HUD/LayoutEditor"));
  EXPECT_TRUE(Shown("HUD/PausePanel"));
  EXPECT_FLOAT_EQ(engine::preferences(world()).get_float("layout_Punch_x"), moved.x);

  // The level restarted (the preferences kept): the layout is the player's.
  const float scale = engine::preferences(world()).get_float("layout_Punch_scale");
  EXPECT_NEAR(scale, 1.1f, 1e-4);
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  EXPECT_FLOAT_EQ(Rect("Punch").anchored_position.x, moved.x);
  EXPECT_NEAR(Rect("Punch").size_delta.x, 116 * 1.1f, 1e-3);
  EXPECT_NEAR(Find("HUD/IngamePanel/Controls/FightingControls/Punch")
                  .get_component<engine::UiImage>()
                  ->color.a,
              0.9f * authored_alpha, 1e-4)
      << "faded";
  EXPECT_EQ(Find("HUD/IngamePanel/Controls/ShootingControls/Punch")
                .get_component<engine::UiRect>()
                ->anchored_position.x,
            moved.x)
      << "the shooting set's Punch follows";
}

TEST_F(TouchLayout, ADropOverAnotherControlOrOffTheScreenGoesBack) {
  OpenEditor();
  const engine::Vec2 before = Rect("Punch").anchored_position;
  Drag(Centre("Punch"), Centre("Kick"));
  EXPECT_EQ(Rect("Punch").anchored_position, before);
  EXPECT_EQ(Status(), "KEEP CONTROLS APART AND ON SCREEN");
  Drag(Centre("Punch"), Centre("Punch") + engine::Vec2{0, -200});  // below the screen's edge
  EXPECT_EQ(Rect("Punch").anchored_position, before);
}

TEST_F(TouchLayout, ResetRestoresTheAuthoredLayout) {
  OpenEditor();
  const engine::Vec2 before = Rect("Jump").anchored_position;
  Drag(Centre("Jump"), Centre("Jump") + engine::Vec2{-346, 132});
  ASSERT_NE(Rect("Jump").anchored_position, before);
  Touch("HUD/LayoutEditor/Bar/DoneButton");
  Touch("HUD/PausePanel/Card/LayoutButton");
  Touch("HUD/LayoutEditor/Bar/ResetButton");
  EXPECT_EQ(Rect("Jump").anchored_position, before);
  EXPECT_FALSE(engine::preferences(world()).has_key("layout_Jump_x"));
  EXPECT_FLOAT_EQ(Layout().opacity(), 1.0f);
}

}  // namespace
