#pragma once
// A world with the UI system on a fixed screen, the game's fonts, and helpers to author UI in
// scene JSON and to touch it.

#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "support/world_fixture.h"

namespace ui_testing {

// Writes every pointer event it receives into the journal as "label:kind x,y".
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "PointerRecorder";
  static void bind(engine::TypeBuilder<PointerRecorder>& type);

  void on_pointer_down(const engine::PointerEventData& e) override { note("down", e); }
  void on_pointer_up(const engine::PointerEventData& e) override { note("up", e); }
  void on_pointer_click(const engine::PointerEventData& e) override { note("click", e); }
  void on_begin_drag(const engine::PointerEventData& e) override { note("begin_drag", e); }
  void on_drag(const engine::PointerEventData& e) override { note("drag", e); }
  void on_end_drag(const engine::PointerEventData& e) override { note("end_drag", e); }

  std::string label = "rec";
  std::vector<engine::PointerEventData> events;

 private:
  void note(const std::string& kind, const engine::PointerEventData& e);
};

class UiTest : public testing_support::WorldTest {
 protected:
  UiTest() { reset({800, 600}); }

  void reset(engine::Vec2 screen);
  engine::UiSystem& ui() { return *ui_; }
  // Loads scene JSON next to what is there; fails the test on any content error.
  void load(const std::string& json);
  engine::SceneObject& at(const std::string& path);
  template <class T>
  T& get(const std::string& path) {
    T* t = at(path).get_component<T>();
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }

  // Down and up at one point, each delivered by a frame of its own.
  void tap(engine::Vec2 p, int pointer = 0);
  // Down at `from`, `moves` even steps to `to` (a frame each), then up there.
  void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10, int pointer = 0,
            bool release = true);
  int journal_count(const std::string& line) { return journal().count(line); }
  std::string content_errors();

 private:
  engine::UiSystem* ui_ = nullptr;
};

// A scene with a canvas (800x600 reference, scaled with the width) holding `children`, and
// `other_roots` (objects after it at the root, which references may name as "/Name").
std::string canvas_json(const std::string& children, int sort_order = 0,
                        const std::string& name = "Canvas", const std::string& other_roots = "");

}  // namespace ui_testing
