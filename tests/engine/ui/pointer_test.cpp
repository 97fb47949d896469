// Pointer input reaches the top-most widget that takes touches, in the update phase, and
// becomes down / up / click / drag events on the components that handle them.

#include <gmock/gmock.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_test_fixture.h"

namespace {

using engine::Vec2;
using testing::ElementsAre;
using ui_testing::canvas_json;
using ui_testing::PointerRecorder;
using ui_testing::UiTest;

// Two overlapping images: "Back" at x 100..300, "Front" (drawn later, on top) at x 200..400,
// both y 100..200; "Back" has a child button area.
const char* kOverlap = R"(
  {"name": "Back", "components": [
     {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                   "size_delta": [200, 100], "anchored_position": [100, 100]}},
     {"type": "UiImage"}, {"type": "PointerRecorder", "fields": {"label": "back"}}]},
  {"name": "Front", "components": [
     {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                   "size_delta": [200, 100], "anchored_position": [200, 100]}},
     {"type": "UiImage"}, {"type": "PointerRecorder", "fields": {"label": "front"}}]})";

class PointerTest : public UiTest {};

TEST_F(PointerTest, TheTopMostWidgetThatTakesTouchesIsHit) {
  load(canvas_json(kOverlap));
  ui().layout();
  // The points walk across the overlap at one height: 150 lies on Back only, 250 on both, 350 on
  // Front only, 450 past both. The last raycast, at y 250, is above the two images.
  EXPECT_EQ(ui().raycast({150, 150}), &at("Canvas/Back"));
  EXPECT_EQ(ui().raycast({250, 150}), &at("Canvas/Front"));
  EXPECT_EQ(ui().raycast({350, 150}), &at("Canvas/Front"));
  EXPECT_EQ(ui().raycast({450, 150}), nullptr);
  EXPECT_EQ(ui().raycast({250, 250}), nullptr);
  EXPECT_THAT(ui().raycast_all({250, 150}), ElementsAre(&at("Canvas/Front"), &at("Canvas/Back")));

  // Touch response off: the pointer goes through to what lies beneath.
  get<engine::UiImage>("Canvas/Front").raycast_target = false;
  // The switch works at once, without another layout. At x 350 only Front lies under the point, so
  // there the touch now finds nothing.
  EXPECT_EQ(ui().raycast({250, 150}), &at("Canvas/Back"));
  EXPECT_EQ(ui().raycast({350, 150}), nullptr);
  // A disabled graphic and an inactive object take no touches either.
  get<engine::UiImage>("Canvas/Back").set_enabled(false);
  EXPECT_EQ(ui().raycast({150, 150}), nullptr);
  // The graphic is switched on again so that the miss below can only come from the inactive
  // object.
  get<engine::UiImage>("Canvas/Back").set_enabled(true);
  at("Canvas/Back").set_active(false);
  ui().layout();
  EXPECT_EQ(ui().raycast({150, 150}), nullptr);
}

TEST_F(PointerTest, AHigherSortOrderCanvasIsHitFirstWhateverTheCreationOrder) {
  // The higher canvas is loaded first on purpose: if creation order decided, the full-screen Cover
  // loaded after it would win at (150, 150). The second point, (600, 500), lies beyond both images
  // and falls through to the lower canvas.
  load(canvas_json(kOverlap, 5, "Top"));
  load(canvas_json(R"({"name": "Cover", "components": [
       {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
       {"type": "UiImage"}]})",
                   0, "Bottom"));
  ui().layout();
  EXPECT_EQ(ui().raycast({150, 150}), &at("Top/Back"));
  EXPECT_EQ(ui().raycast({600, 500}), &at("Bottom/Cover"));
}

TEST_F(PointerTest, EventsArriveInTheUpdatePhaseInFeedOrder) {
  load(canvas_json(kOverlap));
  add_probe("watcher");
  step();
  // Down and up are both fed before a single frame runs. The two must wait in a queue and come out
  // in order, rather than merge because the pointer is already up when the frame begins.
  ui().pointer_down(0, {250, 150});
  ui().pointer_up(0, {250, 150});
  EXPECT_EQ(journal_count("front:down 250,150"), 0) << "nothing before the frame runs";
  // The first frame has already written the watcher's lines, and index_of would find those instead
  // of the ones from the frame under test.
  journal().lines.clear();
  step();
  const int down = journal().index_of("front:down 250,150");
  // This stops the test when the event is missing, since the comparisons below mean nothing
  // without a valid index.
  ASSERT_GE(down, 0);
  EXPECT_LT(down, journal().index_of("front:up 250,150"));
  EXPECT_LT(journal().index_of("front:up 250,150"), journal().index_of("front:click 250,150"));
  EXPECT_LT(journal().index_of("watcher:fixed_update"), down) << "after the fixed steps";
  EXPECT_LT(journal().index_of("front:click 250,150"), journal().index_of("watcher:update"))
      << "before the components' updates of the same frame";
  EXPECT_EQ(journal_count("back:down 250,150"), 0) << "only the top-most widget";
}

TEST_F(PointerTest, HandlersOnAParentReceiveWhatItsChildrenDoNotHandle) {
  load(canvas_json(R"(
    {"name": "Panel", "components": [
       {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
       {"type": "PointerRecorder", "fields": {"label": "panel"}}],
     "children": [{"name": "Icon", "components": [
       {"type": "UiRect", "fields": {"size_delta": [50, 50]}}, {"type": "UiImage"}]}]})"));
  // The tap lands on Icon, which has a graphic but no handler, while Panel has a handler but no
  // graphic. The event therefore climbs from the object that was hit to the nearest ancestor that
  // handles it.
  tap({400, 300});
  EXPECT_EQ(journal_count("panel:down 400,300"), 1);
  EXPECT_EQ(journal_count("panel:click 400,300"), 1);
  ASSERT_FALSE(get<PointerRecorder>("Canvas/Panel").events.empty());
  // The event still names the child that was hit, so a handler on a parent can tell which of its
  // children was touched.
  EXPECT_EQ(get<PointerRecorder>("Canvas/Panel").events[0].hit_object, &at("Canvas/Panel/Icon"));
  EXPECT_EQ(get<PointerRecorder>("Canvas/Panel").events[0].press_camera, engine::ObjectRef{})
      << "an overlay canvas has no camera";
}

class ButtonTest : public UiTest {
 protected:
  // Play is 200x80 around the canvas middle, so on 800x600 it spans (300, 260) to (500, 340), and
  // the taps in these tests count on that. Its two bound handlers both target Menu, a probe
  // outside the canvas that writes each call to the journal. Overlay is drawn after Play and
  // starts with touches off, so it does not disturb the tests that leave it alone.
  void SetUp() override {
    load(canvas_json(R"(
      {"name": "Play", "components": [
         {"type": "UiRect", "fields": {"size_delta": [200, 80]}},
         {"type": "UiImage"},
         {"type": "UiButton", "fields": {"on_click": [
            {"target": {"ref": "/Menu"}, "operation": "Ping"},
            {"target": {"ref": "/Menu"}, "operation": "TakeString", "argument": "String",
             "string_value": "play"}]}}],
       "children": [{"name": "Label", "components": [
         {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
         {"type": "UiText", "fields": {"text": "PLAY"}}]}]},
      {"name": "Overlay", "active": true, "components": [
         {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0.5, 1],
                                       "pivot": [0, 0.5]}},
         {"type": "UiImage", "fields": {"raycast_target": false, "color": [1, 0, 0, 0.5]}}]})",
                     0, "Canvas",
                     R"({"name": "Menu", "components": [{"type": "Probe",
                                                         "fields": {"label": "menu"}}]})"));
  }
};

TEST_F(ButtonTest, AClickCallsTheBoundHandlersOnceInOrder) {
  int clicks = 0;
  get<engine::UiButton>("Canvas/Play").clicked.subscribe([&] { ++clicks; });
  tap({420, 310});  // on the label, inside the button
  // The extra frames would bring out a click that is delivered again in a later frame.
  step(5);
  EXPECT_EQ(journal_count("menu:Ping"), 1);
  EXPECT_EQ(journal_count("menu:TakeString play"), 1);
  EXPECT_LT(journal().index_of("menu:Ping"), journal().index_of("menu:TakeString play"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenThePointerLeavesOrArrives) {
  struct Case {
    Vec2 down, up;
  };
  // Both ends must be on the button for a click. The first case presses on it and releases at
  // (700, 500), outside; the second does the reverse. A frame runs between press and release, so
  // each is handled by itself.
  for (const Case& c : {Case{{400, 300}, {700, 500}}, Case{{700, 500}, {400, 300}}}) {
    ui().pointer_down(0, c.down);
    step();
    ui().pointer_up(0, c.up);
    step();
  }
  EXPECT_EQ(journal_count("menu:Ping"), 0);
}

TEST_F(ButtonTest, TheTouchResponseSwitchOfAnOverlayBlocksOrPassesTheClick) {
  // The overlay covers the left half of the screen, the button's left part too.
  get<engine::UiImage>("Canvas/Overlay").raycast_target = true;
  // The point (350, 300) lies on the left half of the screen and inside the button, so the
  // overlay's switch alone decides who gets the touch.
  tap({350, 300});
  EXPECT_EQ(journal_count("menu:Ping"), 0) << "a touchable overlay blocks the button";
  get<engine::UiImage>("Canvas/Overlay").raycast_target = false;
  tap({350, 300});
  EXPECT_EQ(journal_count("menu:Ping"), 1) << "with touches off it lets them through";
}

TEST_F(ButtonTest, NotInteractableOrInactiveButtonsDoNothing) {
  get<engine::UiButton>("Canvas/Play").interactable = false;
  tap({400, 300});
  EXPECT_EQ(journal_count("menu:Ping"), 0);
  // The button works again before its target is switched off, so the second silence has only the
  // inactive target as its cause.
  get<engine::UiButton>("Canvas/Play").interactable = true;
  at("Menu").set_active(false);
  tap({400, 300});
  EXPECT_EQ(journal_count("menu:Ping"), 0) << "an inactive target receives nothing";
  EXPECT_FALSE(log().contains("has no operation")) << "and that is no error";
}

TEST_F(ButtonTest, AHandlerNamingAMissingOperationIsLoggedOnce) {
  // Only the first of the two handlers is spoilt. Two taps must then give one log line, because
  // the message is not repeated for each click, and two TakeString calls, because the failure does
  // not stop the rest of the list.
  get<engine::UiButton>("Canvas/Play").on_click[0].operation = "NoSuchThing";
  tap({400, 300});
  tap({400, 300});
  EXPECT_EQ(log().count("has an operation 'NoSuchThing'"), 1);
  EXPECT_EQ(journal_count("menu:TakeString play"), 2) << "the other handlers still run";
}

class DragTest : public UiTest {
 protected:
  void SetUp() override { load(canvas_json(kOverlap)); }
};

TEST_F(DragTest, ADragBeginsPastTheThresholdAndEndsOnRelease) {
  // The pointer visits x 130, 140, 150 and 160. The first step is exactly 10 pixels from the press
  // and already begins the drag, so begin_drag and the first drag share the position 130.
  drag({120, 150}, {160, 150}, 4);  // 10 px steps; the threshold is 10 px
  EXPECT_THAT(
      journal().lines,
      testing::IsSupersetOf({"back:down 120,150", "back:begin_drag 130,150", "back:drag 130,150",
                             "back:drag 160,150", "back:up 160,150", "back:end_drag 160,150"}));
  // A drag does not cancel the click: x 160 is still on Back, which spans 100 to 300, and Front
  // only starts at 200.
  EXPECT_EQ(journal_count("back:click 160,150"), 1) << "released on the pressed widget";
  const auto& events = get<PointerRecorder>("Canvas/Back").events;
  // The first three events are down, begin_drag and drag, so index 2 is the first drag. Its delta
  // is that one step, while press_position stays at the start of the gesture.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[2].delta, Vec2(10, 0));
  EXPECT_EQ(events[2].press_position, Vec2(120, 150));
  EXPECT_TRUE(events[2].dragging);
}

TEST_F(DragTest, SmallMovesAreNoDrag) {
  // The pointer ends 5 pixels across and 2 up, about 5.4 from the press, which is below the
  // threshold.
  drag({120, 150}, {125, 152}, 3);
  EXPECT_EQ(journal_count("back:begin_drag 125,152"), 0);
  // Searching for the bare word covers begin_drag, drag and end_drag at whatever position they
  // might have been sent.
  for (const auto& line : journal().lines)
    EXPECT_THAT(line, testing::Not(testing::HasSubstr("drag")));
}

TEST_F(DragTest, TheDragStaysWithThePressedWidgetWhenThePointerLeavesIt) {
  // The release point lies outside both images. Back still gets the drag and its end, because the
  // press tied the pointer to it, but no click, because that needs a release on the pressed
  // widget.
  drag({120, 150}, {600, 500}, 4);
  EXPECT_EQ(journal_count("back:drag 600,500"), 1);
  EXPECT_EQ(journal_count("back:end_drag 600,500"), 1);
  EXPECT_EQ(journal_count("front:drag 600,500"), 0);
  EXPECT_EQ(journal_count("back:click 600,500"), 0);
}

TEST_F(DragTest, TwoPointersAreIndependent) {
  // The pointers press different widgets in the same frame and are released in the opposite order.
  // Letting go of pointer 2 must click Front alone and leave pointer 1 held, so its later release
  // can still click Back.
  ui().pointer_down(1, {150, 150});
  ui().pointer_down(2, {350, 150});
  step();
  EXPECT_TRUE(ui().is_pointer_down(1));
  ui().pointer_up(2, {350, 150});
  step();
  EXPECT_TRUE(ui().is_pointer_down(1));
  EXPECT_FALSE(ui().is_pointer_down(2));
  EXPECT_EQ(journal_count("front:click 350,150"), 1);
  ui().pointer_up(1, {150, 150});
  step();
  EXPECT_EQ(journal_count("back:click 150,150"), 1);
  const auto& e = get<PointerRecorder>("Canvas/Back").events;
  ASSERT_FALSE(e.empty());
  // The identifier given to pointer_down travels with the event, so a handler can tell fingers
  // apart.
  EXPECT_EQ(e.front().pointer_id, 1);
}

}  // namespace
