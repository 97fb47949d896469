/*
 * Runs a controller asset on a model object: animate makes sure the asset named by the controller
 * field is installed, steps the layers, then blends their poses and applies the result to the
 * bones. Parameter values sit in values_, at the same indices as the asset's parameter list, and
 * the layers reach them and the event receivers through AnimatorHost. The asset is compared with
 * the field on each use and installed when they differ, except while stepping_ is set, because
 * installing clears the layers that the step is walking.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animation_assets.h"
#include "engine/core/engine.h"

namespace engine {

void Animator::bind(TypeBuilder<Animator>& type) {
  type.field("controller", &Animator::controller,
             "controller asset, a path below the assets folder")
      .field("apply_root_motion", &Animator::apply_root_motion,
             "the clips' root tracks move this object's local position")
      .field("unscaled_time", &Animator::unscaled_time,
             "advance with real frame time, also while the game is paused")
      .field("speed", &Animator::speed, "multiplies every state's speed")
      .operation("set_trigger", &Animator::set_trigger)
      .operation("reset_trigger", &Animator::reset_trigger);
}

// The Animator as its layers see it.
class AnimatorHost final : public LayerHost {
 public:
  explicit AnimatorHost(Animator& animator) : LayerHost(animator.values_), a_(animator) {}

  // Clears the triggers the taken transition tested, so one set_trigger is spent by one
  // transition. Bools and numbers keep their values, as they describe a lasting condition.
  void consume_triggers(const TransitionDef& transition) override {
    for (const Condition& c : transition.conditions) {
      if (a_.asset_->parameters[c.parameter].type == ParameterType::kTrigger) {
        a_.values_[c.parameter].flag = false;
      }
    }
  }
  // Returns false when the receiver disabled this Animator or changed its controller. During a
  // step the new controller is not installed yet, so a change shows as a field that differs from
  // loaded_path_.
  bool raise(std::string_view operation, const Value& argument) override {
    a_.object().send_message(operation, argument);
    return a_.is_active_and_enabled() && a_.controller == a_.loaded_path_;
  }
  void warn_once(std::string_view text) override {
    a_.engine().log().once(LogLevel::kWarning, a_.where() + ": " + std::string(text));
  }
  BoneRig& rig() override { return a_.rig_; }

 private:
  Animator& a_;
};

void Animator::awake() {
  rig_.bind(object());
}

void Animator::preload() {
  // Only the shared asset: this animator still installs it when it first animates.
  if (!controller.empty()) AnimationAssets::of(engine()).controller(engine(), controller);
}

void Animator::start() {
  rig_.rebind();
}

std::string Animator::where() const {
  return "Animator on '" + object().path() + "'";
}

bool Animator::set_controller(std::string_view path) {
  controller = std::string(path);
  // The path is not checked here, so true does not mean that it loads. The next ensure_controller
  // after the step finds the changed field and installs the asset.
  if (stepping_) return true;  // switched at the end of the step
  ensure_controller();
  return asset_ != nullptr;
}

const AnimatorController* Animator::controller_asset() const {
  ensure_controller();
  return asset_.get();
}

void Animator::ensure_controller() const {
  if (stepping_ || controller == loaded_path_) return;
  // Recorded before loading, so a path that fails is tried and logged once and not on every frame.
  // Naming the same path again does not retry it.
  loaded_path_ = controller;
  if (controller.empty()) {
    install(nullptr);
    return;
  }
  auto asset = AnimationAssets::of(engine()).controller(engine(), controller);
  if (!asset) {
    engine().log().error(where() + ": controller '" + controller +
                         "' cannot be loaded; nothing is animated");
  }
  install(std::move(asset));
}

// Builds the new values while the old asset and values are still in place, since carrying a value
// over needs both; asset_ is therefore replaced last. A null asset leaves no values and no layers.
void Animator::install(std::shared_ptr<const AnimatorController> asset) const {
  std::vector<ParameterValue> values;
  if (asset) {
    values.resize(asset->parameters.size());
    for (size_t i = 0; i < values.size(); ++i) {
      const ParameterDef& p = asset->parameters[i];
      values[i] = {p.default_bool, p.default_float, p.default_int};
      // Carry over what the game set on the previous controller, except pending triggers.
      const int old = asset_ ? asset_->find_parameter(p.name) : -1;
      if (old >= 0 && asset_->parameters[old].type == p.type && p.type != ParameterType::kTrigger) {
        // Matched by name, as the index may differ: a float "speed" set to 3.5 at index 2 of the
        // old controller keeps 3.5 when the new one lists it at index 0.
        values[i] = values_[old];
      }
    }
  }
  values_ = std::move(values);
  // A name refused under the old controller may exist in the new one.
  refused_.clear();
  layers_.clear();
  if (asset) {
    for (const LayerDef& layer : asset->layers)
      layers_.emplace_back(layer);
  }
  asset_ = std::move(asset);
}

// Looks through the refusals first, so that a repeated bad question builds no log text. The answer
// depends on the name, the wanted kind and any_number together, so all three must match.
int Animator::parameter(std::string_view name, ParameterType wanted, bool any_number) const {
  ensure_controller();
  for (const Refused& r : refused_) {
    if (r.wanted == wanted && r.any_number == any_number && r.name == name) return -1;
  }
  const int index = usable_parameter(name, wanted, any_number);
  if (index < 0) refused_.push_back({std::string(name), wanted, any_number});
  return index;
}

int Animator::usable_parameter(std::string_view name, ParameterType wanted, bool any_number) const {
  if (!asset_) {
    engine().log().once(LogLevel::kWarning,
                        where() + ": no controller; parameter '" + std::string(name) + "' ignored");
    return -1;
  }
  const int index = asset_->find_parameter(name);
  if (index < 0) {
    // Keyed by controller, so that a hundred enemies with the same asset log it once.
    engine().log().once(LogLevel::kWarning,
                        "anim-parameter:" + asset_->file + ":" + std::string(name),
                        where() + ": controller '" + asset_->file + "' has no parameter '" +
                            std::string(name) + "'; ignored");
    return -1;
  }
  const ParameterType type = asset_->parameters[index].type;
  const bool number = type == ParameterType::kFloat || type == ParameterType::kInt;
  // any_number lets a reader take a float or an int where it asked for one of them; bools and
  // triggers still need the exact kind.
  if (type != wanted && !(any_number && number)) {
    engine().log().once(LogLevel::kWarning,
                        "anim-parameter-type:" + asset_->file + ":" + std::string(name) + ":" +
                            parameter_type_name(wanted),
                        where() + ": parameter '" + std::string(name) + "' of controller '" +
                            asset_->file + "' is a " + parameter_type_name(type) + ", not a " +
                            parameter_type_name(wanted) + "; ignored");
    return -1;
  }
  return index;
}

void Animator::set_trigger(const std::string& name) {
  if (const int p = parameter(name, ParameterType::kTrigger); p >= 0) values_[p].flag = true;
}

void Animator::reset_trigger(const std::string& name) {
  if (const int p = parameter(name, ParameterType::kTrigger); p >= 0) values_[p].flag = false;
}

void Animator::set_bool(std::string_view name, bool value) {
  if (const int p = parameter(name, ParameterType::kBool); p >= 0) values_[p].flag = value;
}

void Animator::set_float(std::string_view name, float value) {
  // NaN or infinity would otherwise stay in the parameter until the next set and upset the
  // comparisons made with it.
  if (!std::isfinite(value)) value = 0;
  if (const int p = parameter(name, ParameterType::kFloat); p >= 0) values_[p].number = value;
}

void Animator::set_int(std::string_view name, int value) {
  if (const int p = parameter(name, ParameterType::kInt); p >= 0) values_[p].integer = value;
}

bool Animator::get_bool(std::string_view name) const {
  const int p = parameter(name, ParameterType::kBool);
  return p >= 0 && values_[p].flag;
}

float Animator::get_float(std::string_view name) const {
  const int p = parameter(name, ParameterType::kFloat, /*any_number=*/true);
  if (p < 0) return 0;
  // An int parameter holding 3 reads as 3.0. The reverse does not hold: get_int refuses a float
  // parameter and returns 0.
  return asset_->parameters[p].type == ParameterType::kInt ? static_cast<float>(values_[p].integer)
                                                           : values_[p].number;
}

int Animator::get_int(std::string_view name) const {
  const int p = parameter(name, ParameterType::kInt);
  return p < 0 ? 0 : values_[p].integer;
}

bool Animator::is_trigger_set(std::string_view name) const {
  const int p = parameter(name, ParameterType::kTrigger);
  return p >= 0 && values_[p].flag;
}

// A silent query: unlike the getters it logs nothing, and it does not look at the parameter's
// kind.
bool Animator::has_parameter(std::string_view name) const {
  ensure_controller();
  return asset_ && asset_->find_parameter(name) >= 0;
}

int Animator::layer_index(int layer, std::string_view what) const {
  ensure_controller();
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return layer;
  // Without a controller there are no layers at all, so a wrong index is worth a warning only when
  // one is loaded.
  if (asset_) {
    engine().log().once(LogLevel::kWarning,
                        where() + ": " + std::string(what) + ": no layer " + std::to_string(layer));
  }
  return -1;
}

// The view points into the state's own name; copy it to keep it past a change of controller.
std::string_view Animator::current_state_name(int layer) const {
  const int l = layer_index(layer, "current_state_name");
  const StateDef* s = l < 0 ? nullptr : layers_[l].current_state();
  return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::is_in_state(std::string_view state, int layer) const {
  // A layer without a state has the name "", which an empty question would otherwise match.
  return !state.empty() && current_state_name(layer) == state;
}

double Animator::normalized_time(int layer) const {
  const int l = layer_index(layer, "normalized_time");
  return l < 0 ? 0 : layers_[l].normalized_time();
}

bool Animator::is_in_transition(int layer) const {
  const int l = layer_index(layer, "is_in_transition");
  return l >= 0 && layers_[l].in_transition();
}

void Animator::play_state(std::string_view state, int layer, double normalized_time) {
  request_state(state, layer, normalized_time, 0, "play_state");
}

void Animator::cross_fade_state(std::string_view state, double seconds, int layer) {
  request_state(state, layer, 0, seconds, "cross_fade_state");
}

void Animator::request_state(std::string_view state, int layer, double normalized_time,
                             double blend_seconds, std::string_view what) {
  const int l = layer_index(layer, what);
  // A valid layer index also means that asset_ is set, which the warning below relies on.
  if (l < 0) return;
  const int s = layers_[l].def().find_state(state);
  if (s < 0) {
    engine().log().once(LogLevel::kWarning, where() + ": controller '" + asset_->file +
                                                "' has no state '" + std::string(state) + "'");
    return;
  }
  layers_[l].request_state(s, normalized_time, blend_seconds);
}

void Animator::animate(double scaled_seconds, double unscaled_seconds) {
  ensure_controller();
  if (!asset_) return;
  double seconds = (unscaled_time ? unscaled_seconds : scaled_seconds) * speed;
  // Written as a negation so that NaN is caught too. A negative speed stands still and does not
  // play backwards.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
  // Paused (or at speed 0) nothing moves on: no transition, no event, only the pose is kept.
  if (seconds > 0 && !step_layers(seconds)) return;
  // Layer 0 exists, as AnimatorController::parse returns no controller without a layer.
  const Pose& base = layers_[0].evaluate(rig_);
  if (layers_.size() == 1) {
    rig_.apply(base);
    return;
  }
  // The upper layers are blended into a copy, in order, each by its own weight over the result of
  // those below it.
  blended_ = base;
  for (size_t i = 1; i < layers_.size(); ++i)
    blended_.blend_toward(layers_[i].evaluate(rig_), layers_[i].def().weight, rig_);
  rig_.apply(blended_);
}

}  // namespace engine

namespace engine {

// Stops at the first layer whose step reports false; the remaining layers are not stepped, no root
// motion is applied, and animate leaves the bones as they are. stepping_ must be cleared before
// any return, or the controller could not be replaced again.
bool Animator::step_layers(double seconds) {
  AnimatorHost host(*this);
  Vec3 root_delta;
  bool completed = true;
  stepping_ = true;
  for (size_t i = 0; completed && i < layers_.size(); ++i) {
    Vec3 layer_root;
    completed = layers_[i].step(seconds, host, layer_root);
    // Only the first layer moves the object; root motion of the layers above is dropped.
    if (i == 0) root_delta = layer_root;
  }
  stepping_ = false;
  // A receiver that disabled this Animator or replaced its controller has the last word.
  if (!completed) return false;
  if (apply_root_motion && root_delta.sqr_length() > 0) {
    SceneObject& o = object();
    // The delta is in the object's own axes and the position in its parent's, so it is turned by
    // the local rotation: a step forwards follows the way the object faces.
    o.set_local_position(o.local_position() + o.local_rotation() * root_delta);
  }
  return true;
}

}  // namespace engine
