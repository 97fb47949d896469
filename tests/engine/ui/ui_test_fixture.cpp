/*
 * Builds a world with the UI on a screen of chosen size, fills it from scene JSON and plays
 * touches into it for the UI tests. Pointer calls are followed by a step, so a frame runs between
 * a press, its moves and its release. What a PointerRecorder receives goes both to its own list
 * and to the journal, where tests count lines.
 */
#include "engine/ui/ui_test_fixture.h"

#include <sstream>

#include "engine/core/type_registry.h"
#include "engine/data/content_loader.h"

namespace ui_testing {

void PointerRecorder::bind(engine::TypeBuilder<PointerRecorder>& type) {
  type.field("label", &PointerRecorder::label);
}

// With label "rec", a press at (400, 300) gives "rec:down 400,300"; whole coordinates print
// without decimals.
void PointerRecorder::note(const std::string& kind, const engine::PointerEventData& e) {
  events.push_back(e);
  std::ostringstream line;
  line << label << ":" << kind << " " << e.position.x << "," << e.position.y;
  engine().statics<testing_support::Journal>().add(line.str());
}

// Makes a new engine, so references into the earlier world must not be kept across a call.
void UiTest::reset(engine::Vec2 screen) {
  engine::TypeRegistry::global().add<PointerRecorder>();
  make_engine({});
  engine::UiOptions options;
  options.screen_size = screen;
  options.fonts_config = game_assets() / "config" / "fonts.json";
  ui_ = &engine::install_ui(world(), options);
}

void UiTest::load(const std::string& json) {
  EXPECT_TRUE(world().add_scene_from_json(json, "test"));
  EXPECT_EQ(content_errors(), "");
}

std::string UiTest::content_errors() {
  std::string out;
  for (const auto& e : world().content().errors())
    out += e.to_string() + "\n";
  return out;
}

engine::SceneObject& UiTest::at(const std::string& path) {
  engine::SceneObject* o = world().find(path);
  EXPECT_NE(o, nullptr) << path;
  // EXPECT_NE records the failure but goes on, so the throw keeps a null pointer from being
  // dereferenced.
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

void UiTest::tap(engine::Vec2 p, int pointer) {
  ui().pointer_down(pointer, p);
  step();
  ui().pointer_up(pointer, p);
  step();
}

void UiTest::drag(engine::Vec2 from, engine::Vec2 to, int moves, int pointer, bool release) {
  ui().pointer_down(pointer, from);
  step();
  for (int i = 1; i <= moves; ++i) {
    // The cast keeps the division from being a whole-number one, which would give 0 until the last
    // step. With ten moves, the third lands 0.3 of the way.
    ui().pointer_move(pointer, from + (to - from) * (static_cast<float>(i) / moves));
    step();
  }
  if (release) {
    ui().pointer_up(pointer, to);
    step();
  }
}

std::string canvas_json(const std::string& children, int sort_order, const std::string& name,
                        const std::string& other_roots) {
  return R"({"objects": [{"name": ")" + name + R"(", "components": [
      {"type": "Canvas", "fields": {"reference_resolution": [800, 600], "match_width_or_height": 0,
                                    "sort_order": )" +
         std::to_string(sort_order) + R"(}},
      {"type": "UiRect"}],
    "children": [)" +
         children + "]}" + (other_roots.empty() ? "" : "," + other_roots) + "]}";
}

}  // namespace ui_testing
