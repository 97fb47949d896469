#pragma once
// The UI system: lays out every canvas, delivers pointer input to widgets and builds the frame's
// draw list. Pointer input arrives through pointer_down / pointer_move / pointer_up (the input
// layer calls them; tests call them directly), is queued, and is delivered at the start of the
// update phase, before any component's update, in the order it came. The draw list is built
// when something asks for it: the renderer before it draws, or a test reading draw_list();
// a headless run that nobody draws never builds it. See docs/ui.md.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect2d.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_input_bridge.h"
#include "engine/ui/ui_layout_tree.h"
#include "engine/ui/ui_texture_table.h"

namespace engine {

class TypeRegistry;
class Canvas;
class UiButton;
class UiGraphic;
class UiTransition;

struct UiOptions {
  Vec2 screen_size{1280, 720};
  // Empty: config/fonts.json of the engine's content folder.
  std::filesystem::path fonts_config;
  float drag_threshold = 10;  // pixels a pointer moves before a drag begins
  int atlas_width = 1024;
  int atlas_max_height = 4096;
  // Feed the input layer's touches (and the mouse as finger 0) to the widgets every frame.
  bool read_input = true;
  // Each scene comes in from black over this many seconds of real time; 0: at once.
  double scene_fade_seconds = 0;
};

// How a widget's local scale shows: a laid-out canvas position x is drawn (and touched) at
// k * x + offset, for the widget and everything under it.
struct UiZoom {
  float k = 1;
  Vec2 offset{0, 0};

  // This zoom followed by a scale of `s` about `point` (a point this zoom gives).
  UiZoom then_scale(float s, Vec2 point) const { return {k * s, offset * s + point * (1 - s)}; }
  Rect2D apply(const Rect2D& r) const { return {r.min * k + offset, r.max * k + offset}; }
};

class UiSystem : public EngineSystem {
 public:
  UiSystem(Engine& engine, UiOptions options);
  ~UiSystem() override;

  void set_screen_size(Vec2 size) { screen_size_ = size; }
  Vec2 screen_size() const { return screen_size_; }

  // Pointer feed: screen pixels, origin at the bottom left, y up.
  void pointer_down(int pointer_id, Vec2 screen_pos);
  void pointer_move(int pointer_id, Vec2 screen_pos);
  void pointer_up(int pointer_id, Vec2 screen_pos);
  // The touch was taken away (by the system, or lost): released without a click.
  void pointer_cancel(int pointer_id, Vec2 screen_pos);
  // Delivers the queued pointer input now; the update phase does this every frame.
  void deliver_pointer_events();
  bool is_pointer_down(int pointer_id) const;
  // The button clicked last (set as its click handlers start), so that one handler bound to
  // many buttons can tell which was pressed; none after a scene change.
  SceneObject* selected_object() const { return selected_.get(); }
  void set_selected_object(SceneObject* object) { selected_ = ObjectRef(object); }

  // Lays out every canvas now (the system does it before pointer delivery and drawing).
  void layout();
  // Where things lie is worked out when someone asks: a touch, a widget reading its rectangle,
  // a frame being drawn. A frame that moves nothing anyone reads (headless) lays nothing out.
  // Marks the places as possibly moved (a new frame, an event handled).
  void places_may_have_moved() { places_stale_ = true; }
  // Lays out the places now if they may have moved since they were last laid out.
  void ensure_places() const;
  // The button under the resting mouse, if a mouse is there (hover); none on touch screens.
  UiButton* hovered_button() const;
  // Keeps drawing the transition's panel as it was last drawn, fading away, now that it hides.
  void keep_fading_out(const UiTransition& transition);
  // How dark the scene fade lies over everything now: 1 black, 0 gone.
  float scene_fade() const;

  // The top-most graphic that takes touches under the point, or nullptr.
  SceneObject* raycast(Vec2 screen_pos) const;
  // Every graphic under the point that takes touches, top-most first.
  std::vector<SceneObject*> raycast_all(Vec2 screen_pos) const;
  // A touch at the middle of `widget` would land on it or on something inside it: it is on
  // screen and nothing drawn over it takes the touch.
  bool touch_reaches(const SceneObject& widget) const;

  // Text drawn over everything for this frame only; top-left corner at `screen_pos`.
  void debug_label(Vec2 screen_pos, std::string text, Color color = Color::white(),
                   int pixel_size = 16);

  // This frame's list, built now unless it is built already.
  const UiDrawList& draw_list() {
    prepare_draw_list();
    return draw_list_;
  }
  // The list as last built (the renderer prepares it first).
  const UiDrawList& draw_list() const { return draw_list_; }
  void build_draw_list();
  // Builds this frame's draw list unless it is built already. The renderer calls it before
  // drawing, so the list is current whichever of the two systems was installed first.
  void prepare_draw_list();

  FontLibrary& fonts() { return fonts_; }
  GlyphAtlas& atlas() { return atlas_; }
  const GlyphAtlas& atlas() const { return atlas_; }
  UiTextureTable& textures() { return textures_; }
  const UiTextureTable& textures() const { return textures_; }
  const UiOptions& options() const { return options_; }

  void begin_frame() override;
  void before_update() override;
  void render() override;
  void scene_changing() override;

 private:
  struct LaidOutGraphic {
    ComponentRefBase graphic;
    Rect2D screen_rect;  // where it takes touches
    Rect2D clip;
    Rect2D draw_rect;  // where it is drawn: grown or shrunk by button states and transitions
    Rect2D draw_clip;
    UiTint tint;
  };
  // The graphics a transition's panel holds, [first, end) of its canvas's list.
  struct TransitionSpan {
    ComponentRefBase transition;
    size_t first = 0, end = 0;
    Rect2D draw_rect;  // the panel as drawn, pixels
  };
  // What the layout reads of a node to place it (the rest comes from its parent).
  struct PlacementInput {
    Vec2 anchor_min, anchor_max, pivot, size_delta, anchored_position;
    float zoom = 1;
    bool masks = false;
    bool operator==(const PlacementInput&) const = default;
  };
  struct LaidOutCanvas {
    ObjectRef canvas;
    ObjectRef camera;
    int sort_order = 0;
    float scale = 1;
    std::vector<LaidOutGraphic> graphics;  // drawing order: tree.graphics() with their places
    std::vector<TransitionSpan> spans;
    ComponentRefBase canvas_component;
    UiLayoutTree tree;  // kept from layout to layout while the canvas keeps its shape
    // What the latest layout placed the tree's rectangles from, to know a layout that would
    // put everything where it already is.
    std::vector<PlacementInput> placed_from;
    Vec2 placed_on_screen{-1, -1};
  };
  // What drawing adds over the layout on the way down the tree.
  struct DrawState {
    UiZoom zoom;
    Rect2D clip;  // pixels
    UiTint tint;
    const SceneObject* grow = nullptr;  // a transition's card, grown by `grow_scale`
    float grow_scale = 1;
  };
  // Where the layout put a node of a tree, for the nodes below it.
  struct Placed {
    Rect2D rect;  // canvas units
    Rect2D clip;  // screen pixels
    UiZoom zoom;
  };
  // Where a transition's panel lay in the last painted list, for its fade-out.
  struct PaintedSpan {
    ComponentRefBase transition;
    size_t canvas = 0;  // index in draw_list_.canvases
    uint32_t first_vertex = 0, end_vertex = 0, first_index = 0, end_index = 0;
    Vec2 centre;
  };
  // A hidden panel's last picture, fading: vertices with atlas coordinates in atlas pixels.
  struct Ghost {
    ObjectRef canvas;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    Vec2 centre;
    double start = 0, seconds = 0;
    bool shrink = true;
  };
  struct Hit {
    SceneObject* object = nullptr;
    ObjectRef camera;
  };
  struct Pointer {
    int id = 0;
    bool down = false;
    bool dragging = false;
    bool eligible_for_click = false;
    Vec2 position;
    Vec2 press_position;
    ObjectRef camera;
    ObjectRef hit;
    ObjectRef press_object;
    ObjectRef click_object;
    ObjectRef drag_object;
  };
  enum class PointerAction { kDown, kMove, kUp, kCancel };
  struct QueuedPointer {
    PointerAction action;
    int id;
    Vec2 position;
  };
  struct DebugLabel {
    Vec2 position;
    std::string text;
    Color color;
    int pixel_size;
  };

  // The canvas's entry of the previous layout (its tree kept), or a new one.
  LaidOutCanvas take_laid_out(std::vector<LaidOutCanvas>& previous, Canvas& canvas);
  void lay_out_canvases(bool drawing);
  // Where every graphic takes touches: the layout the pointer events and the update phase
  // read. Only what is drawn needs the looks (tints, grown cards), which layout() adds.
  void lay_out_places();
  void lay_out_tree(Canvas& canvas, LaidOutCanvas& out, bool drawing);
  // Records what the tree's rectangles are placed from now; true when it is what the latest
  // layout placed them from, on the same screen at the same scale.
  bool placement_unchanged(LaidOutCanvas& out) const;
  void find_hovered();
  void paint_ghosts();
  void paint_scene_fade();
  Hit hit_test(Vec2 screen_pos) const;
  Pointer& pointer(int id);
  PointerEventData event_for(const Pointer& p, Vec2 delta) const;
  void handle_down(int id, Vec2 pos);
  void handle_move(int id, Vec2 pos);
  void handle_up(int id, Vec2 pos, bool may_click = true);
  void paint_debug_labels();
  // The layout of the render phase, once a frame, then the list painted from it.
  void lay_out_for_render();
  void paint_draw_list();

  Engine& engine_;
  UiOptions options_;
  Vec2 screen_size_;
  FontLibrary fonts_;
  GlyphAtlas atlas_;
  UiTextureTable textures_;
  std::vector<LaidOutCanvas> canvases_;
  std::vector<Placed> placed_;    // per node of the tree being laid out
  std::vector<DrawState> drawn_;  // the same, for drawing
  std::vector<Pointer> pointers_;
  std::vector<QueuedPointer> queue_;
  std::vector<DebugLabel> labels_;        // for the frame under way
  std::vector<DebugLabel> shown_labels_;  // of the frame that has been through render()
  uint64_t labels_shown_frame_ = UINT64_MAX;
  UiDrawList draw_list_;
  ObjectRef selected_;
  ObjectRef hovered_;
  const UiButton* focused_ = nullptr;  // the navigation's, read as each layout starts
  std::vector<PaintedSpan> painted_spans_;
  std::vector<Ghost> ghosts_;
  double scene_fade_start_ = -1;           // real time the running scene came in; below 0: no fade
  uint64_t draw_list_frame_ = UINT64_MAX;  // the frame draw_list_ was built in
  uint64_t render_layout_frame_ = UINT64_MAX;  // the frame whose render phase laid out
  bool places_stale_ = true;                   // something may have moved since the last layout
  UiInputBridge input_bridge_;
};

// Adds the UI system to the engine and loads its fonts.
UiSystem& install_ui(Engine& engine, UiOptions options = {});
// Registers the UI components, structs and enums.
void register_ui_types(TypeRegistry& registry);

}  // namespace engine
