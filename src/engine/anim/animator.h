#pragma once
// The state-machine controller of a model: runs a controller asset's layers, states and
// transitions on the model object it sits on.
//
// Every animation step (phase 4 of the frame) it plays its states, raising their clips' events
// as named messages on its own object's components, sets the local rotation (and, where a
// clip has position keys, the local position) of the bone objects below it (descendants named after
// the clips' bones, see bone_pose.h) and, with root motion on, moves its object's local position by
// the clip's root track, for the game to hand on to the unit's root after the animation step.
//
// Parameters are set by name. A trigger stays set until a transition that tests it is taken.
// A name the controller does not have, or of another kind, is logged once and ignored.
// The controller is loaded on first use; replacing it keeps the values of parameters with the
// same name and kind (not triggers) and starts every layer in its default state.
//
// Content:
//   { "type": "Animator", "fields": { "controller":
//   "animation/mannequin/mannequin.controller.json",
//                                     "apply_root_motion": false, "unscaled_time": false,
//                                     "speed": 1 } }

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_layer.h"
#include "engine/anim/bone_pose.h"
#include "engine/core/type_registry.h"

namespace engine {

class Animator : public AnimatedComponent {
 public:
  static constexpr std::string_view kTypeName = "Animator";
  static void bind(TypeBuilder<Animator>& type);

  // Replaces the controller by the asset at `path` (relative to the assets root). False when it
  // cannot be loaded (the Animator then plays nothing). Inside an animation event of this
  // Animator the switch waits for the end of the current step, and the call returns true.
  bool set_controller(std::string_view path);
  // The loaded controller, or nullptr.
  const AnimatorController* controller_asset() const;

  void set_trigger(const std::string& name);
  void reset_trigger(const std::string& name);
  void set_bool(std::string_view name, bool value);
  void set_float(std::string_view name, float value);
  void set_int(std::string_view name, int value);
  // Unknown names read as false / 0 (and are logged once).
  bool get_bool(std::string_view name) const;
  float get_float(std::string_view name) const;
  int get_int(std::string_view name) const;
  bool is_trigger_set(std::string_view name) const;
  bool has_parameter(std::string_view name) const;

  // The current state of a layer ("" before the first step or without a controller).
  std::string_view current_state_name(int layer = 0) const;
  bool is_in_state(std::string_view state, int layer = 0) const;
  // Played time of the current state over its length: 0.5 halfway, 2.25 in its third loop.
  double normalized_time(int layer = 0) const;
  bool is_in_transition(int layer = 0) const;
  // Switches a layer to a state at the start of the next step, at once or cross-fading.
  void play_state(std::string_view state, int layer = 0, double normalized_time = 0);
  void cross_fade_state(std::string_view state, double seconds, int layer = 0);

  void set_apply_root_motion(bool on) { apply_root_motion = on; }
  // Forgets the bone objects found so far (after rebuilding the model below this object).
  void rebind_bones() { rig_.rebind(); }

  void awake() override;
  void preload() override;
  // Bones made by another component's awake (a mannequin builder) are bound here.
  void start() override;
  void animate(double scaled_seconds, double unscaled_seconds) override;

  // Fields.
  std::string controller;          // asset path of the controller
  bool apply_root_motion = false;  // the clips' root tracks move this object's local position
  bool unscaled_time = false;      // advance with real frame time, also while paused
  float speed = 1;                 // multiplies every state's speed

 private:
  friend class AnimatorHost;
  // Loads `controller` when it differs from the loaded one (never during a step).
  void ensure_controller() const;
  void install(std::shared_ptr<const AnimatorController> asset) const;
  // The parameter's index, or -1 after logging (once) why it cannot be used as `wanted`.
  int parameter(std::string_view name, ParameterType wanted, bool any_number = false) const;
  int usable_parameter(std::string_view name, ParameterType wanted, bool any_number) const;
  int layer_index(int layer, std::string_view what) const;
  // play_state and cross_fade_state: switch a layer to a named state at the next step.
  void request_state(std::string_view state, int layer, double normalized_time,
                     double blend_seconds, std::string_view what);
  // Plays every layer; false when a receiver of an event stopped the step.
  bool step_layers(double seconds);
  std::string where() const;

  // Loaded lazily, also from the const readers: a field set in code or content takes effect at
  // the next use.
  mutable std::shared_ptr<const AnimatorController> asset_;
  mutable std::string loaded_path_;
  mutable std::vector<ParameterValue> values_;
  mutable std::vector<AnimatorLayer> layers_;
  // The questions of the loaded controller answered -1 (and logged) already: asked again, as a
  // fighter's movement asks each step for a bool its controller lacks, they cost one look.
  struct Refused {
    std::string name;
    ParameterType wanted;
    bool any_number;
  };
  mutable std::vector<Refused> refused_;
  BoneRig rig_;
  Pose blended_;  // the layers above the first over the first's pose
  bool stepping_ = false;
};

}  // namespace engine
