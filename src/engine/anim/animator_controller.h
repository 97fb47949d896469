#pragma once
// A controller asset: the parameters, layers, states and transitions that an Animator runs.
// Controllers are JSON files under assets/animation/ (format in docs/animation.md), read once
// and shared by every Animator that uses them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"
#include "engine/data/content_error.h"

namespace engine {

enum class ParameterType { kTrigger, kBool, kFloat, kInt };
const char* parameter_type_name(ParameterType type);

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::kBool;
  float default_float = 0;
  int default_int = 0;
  bool default_bool = false;
};

enum class ConditionMode {
  kIf,         // trigger set, or bool true
  kIfNot,      // bool false
  kGreater,    // float or int above the threshold
  kLess,       // float or int below the threshold
  kEquals,     // int equal to the threshold
  kNotEquals,  // int not equal to the threshold
};

struct Condition {
  int parameter = -1;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::kIf;
  float threshold = 0;
  bool int_parameter = false;  // the parameter is an int: compared as a float by greater and less
};

// A parameter's value in a running Animator.
struct ParameterValue {
  bool flag = false;  // triggers and bools
  float number = 0;
  int integer = 0;
};

// Whether `c` holds for the value of its parameter.
inline bool condition_holds(const Condition& c, const ParameterValue& v) {
  const float number = c.int_parameter ? static_cast<float>(v.integer) : v.number;
  switch (c.mode) {
    case ConditionMode::kIf:
      return v.flag;
    case ConditionMode::kIfNot:
      return !v.flag;
    case ConditionMode::kGreater:
      return number > c.threshold;
    case ConditionMode::kLess:
      return number < c.threshold;
    case ConditionMode::kEquals:
      return v.integer == static_cast<int>(c.threshold);
    case ConditionMode::kNotEquals:
      return v.integer != static_cast<int>(c.threshold);
  }
  return false;
}

struct TransitionDef {
  int target = -1;                    // state index in the layer
  std::vector<Condition> conditions;  // all must hold
  // Normalised time of the source state from which the transition may happen; none: any time.
  // On a looping state an exit time below 1 is met once per loop, when the loop crosses it.
  std::optional<double> exit_time;
  double blend_seconds = 0;  // cross-fade length
  double offset = 0;         // normalised time the target starts at
  bool to_self = false;      // any-state transitions: may restart the state it is already in
};

struct StateDef {
  std::string name;
  std::string clip_path;
  std::shared_ptr<const AnimationClip> clip;  // null: a state without a clip
  double speed = 1;
  int speed_parameter = -1;           // a float parameter that multiplies the speed, or -1
  bool loop = false;                  // the clip's own flag unless the state overrides it
  std::vector<std::string> on_enter;  // messages sent to the animated object on entering
  std::vector<std::string> on_exit;   // ... and on leaving the state
  std::vector<TransitionDef> transitions;
};

struct LayerDef {
  std::string name;
  float weight = 1;  // layers above the first override the bones their clips animate by this
  int default_state = 0;
  std::vector<StateDef> states;
  std::vector<TransitionDef> any_state_transitions;  // checked before the state's own
  int find_state(std::string_view state_name) const;
};

class AnimatorController {
 public:
  using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& path)>;
  using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

  // Reads a controller file, loading its clips through `load_clip`. Problems go to `errors`
  // (file, JSON pointer, reason) and the log; a broken state, transition or parameter is left
  // out and the rest kept. nullptr when the text is no usable controller (no layer with a state).
  // A controller that "extends" another is read through `load_text` (see extend_controller).
  static std::shared_ptr<const AnimatorController> parse(
      std::string_view text, const std::string& file, const ClipLoader& load_clip,
      std::vector<ContentError>& errors, Logger& log, const TextLoader& load_text = {});

  int find_parameter(std::string_view name) const;

  std::string file;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;  // at least one, each with at least one state
};

}  // namespace engine
