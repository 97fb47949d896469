/*
 * Turns the JSON text of a controller into an AnimatorController. parse first resolves "extends"
 * on the JSON itself, merging each base with its additions, so that ControllerReader sees one
 * complete document. The reader then takes the parameters, the states of each layer and last the
 * transitions, because names are turned into list indices and must be known by then. Most mistakes
 * are reported with their place in the file and cost only the element they are in; a null result
 * means that the text was no object, that reading it threw, or that no layer was usable.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_file_reader.h"

namespace engine {

const char* parameter_type_name(ParameterType type) {
  switch (type) {
    case ParameterType::kTrigger:
      return "trigger";
    case ParameterType::kBool:
      return "bool";
    case ParameterType::kFloat:
      return "float";
    case ParameterType::kInt:
      return "int";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// The returned index is what transitions and default_state store, so states must keep their order
// once any of these are read.
int LayerDef::find_state(std::string_view state_name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state_name) return static_cast<int>(i);
  }
  return -1;
}

// Conditions, speed parameters and the Animator's values all use this index, so the list must not
// be reordered after reading.
int AnimatorController::find_parameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// The chain starts with the file itself, so its length is 1 when the first base is looked up and 8
// for the eighth; a ninth base is refused.
constexpr int kMaxExtendsDepth = 8;

// A layer of `derived` adds to the base layer of the same name: its parameters, states and
// any-state transitions come after the base's, and its weight or default state replace the
// base's. A layer with a new name is a layer of its own, above the base's layers.
void merge_layer(Json& base_layer, const Json& derived_layer) {
  for (const char* list : {"states", "any_state_transitions"}) {
    auto more = derived_layer.find(list);
    if (more == derived_layer.end() || !more->is_array()) continue;
    Json& into = base_layer[list];
    // Indexing adds a missing key as null, and a value that is no list cannot be added to; both
    // start as an empty list.
    if (!into.is_array()) into = Json::array();
    for (const Json& item : *more)
      into.push_back(item);
  }
  for (const char* key : {"weight", "default_state"}) {
    // Replaced only when the derived layer names the key; otherwise the base's value stands.
    if (auto it = derived_layer.find(key); it != derived_layer.end()) base_layer[key] = *it;
  }
}

// Takes the base by value, adds to it and returns it. From the derived controller only
// "parameters" and "layers" are carried over.
Json merge_controllers(Json base, const Json& derived) {
  if (auto params = derived.find("parameters"); params != derived.end() && params->is_array()) {
    Json& into = base["parameters"];
    if (!into.is_array()) into = Json::array();
    for (const Json& p : *params)
      into.push_back(p);
  }
  auto layers = derived.find("layers");
  // A variant may add parameters alone; the base's layers then stay as they are.
  if (layers == derived.end() || !layers->is_array()) return base;
  Json& base_layers = base["layers"];
  if (!base_layers.is_array()) base_layers = Json::array();
  for (const Json& layer : *layers) {
    // Looked up afresh for every layer, because push_back below may move the elements that an
    // older pointer refers to. A layer without a name matches nothing and is appended.
    Json* same = nullptr;
    if (layer.is_object() && layer.contains("name")) {
      for (Json& b : base_layers) {
        if (b.is_object() && b.value("name", Json()) == layer["name"]) same = &b;
      }
    }
    if (same) {
      merge_layer(*same, layer);
    } else {
      base_layers.push_back(layer);
    }
  }
  return base;
}

// Replaces a controller that names a base with "extends" by the base with its additions, so
// that variants of one controller (the fighter bare-handed and armed) share every state they
// have in common. Bases may extend bases; a loop or a missing base is an error and leaves the
// controller as written.
void extend_controller(Json& doc, AnimFileReader& r,
                       const AnimatorController::TextLoader& load_text,
                       std::vector<ContentError>& errors, Logger& log,
                       std::vector<std::string> chain) {
  auto it = doc.find("extends");
  if (it == doc.end()) return;
  PointerScope at(r, "extends");
  if (!it->is_string()) {
    r.error("'extends' names a controller file");
    return;
  }
  const std::string base_path = it->get<std::string>();
  // Paths are compared as written. If a extends b and b extends a, the chain is {a, b} when "a"
  // turns up again: b is then left unextended but still serves as the base of a.
  if (std::find(chain.begin(), chain.end(), base_path) != chain.end() ||
      static_cast<int>(chain.size()) > kMaxExtendsDepth) {
    r.error("'" + base_path + "' extends itself through its bases; not extended");
    return;
  }
  // Without a loader a base counts as unreadable, so the controller is used as written.
  std::optional<std::string> text = load_text ? load_text(base_path) : std::nullopt;
  if (!text) {
    r.error("base controller '" + base_path + "' cannot be read; not extended");
    return;
  }
  // A reader of its own, so that mistakes in the base are reported under the base's file, in the
  // same error list.
  AnimFileReader base_reader(base_path, errors, log);
  std::optional<Json> base = base_reader.parse(*text);
  if (!base || !base_reader.expect_object(*base, "a controller")) {
    r.error("base controller '" + base_path + "' is no controller; not extended");
    return;
  }
  // Added before the recursion, so that the base's own bases can recognise it. The chain is passed
  // by value, and this call no longer needs it.
  chain.push_back(base_path);
  extend_controller(*base, base_reader, load_text, errors, log, std::move(chain));
  // A base that could not be extended still has the key, and the merged document must not carry
  // it.
  base->erase("extends");
  Json derived = doc;
  derived.erase("extends");
  // The document changes only in this last statement, so every early return above leaves it as it
  // was.
  doc = merge_controllers(std::move(*base), derived);
}

// Reads one controller file; keeps what it can understand.
class ControllerReader {
 public:
  ControllerReader(AnimFileReader& r, AnimatorController& out,
                   const AnimatorController::ClipLoader& load_clip)
      : r_(r), out_(out), load_clip_(load_clip) {}

  // Parameters come before layers, as states and conditions look them up by name. "extends" is an
  // accepted key because a controller that could not be extended still has it.
  void read(const Json& doc) {
    r_.check_keys(doc, {"extends", "parameters", "layers"});
    if (auto it = doc.find("parameters"); it != doc.end()) {
      PointerScope at(r_, "parameters");
      for_each_element(*it, "parameters", [&](const Json& p) { read_parameter(p); });
    }
    auto layers = doc.find("layers");
    if (layers == doc.end()) {
      r_.error("missing 'layers'");
      return;
    }
    PointerScope at(r_, "layers");
    for_each_element(*layers, "layers", [&](const Json& l) { read_layer(l); });
  }

 private:
  template <class Fn>
  void for_each_element(const Json& list, const char* what, Fn&& fn) {
    if (!list.is_array()) {
      r_.error(std::string("expected a list of ") + what + ", got " + list.type_name());
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      // Lives for one element, so that an error raised inside fn points at that element's index.
      PointerScope at(r_, i);
      fn(list[i]);
    }
  }

  void read_parameter(const Json& j) {
    if (!r_.expect_object(j, "a parameter")) return;
    r_.check_keys(j, {"name", "type", "default"});
    ParameterDef p;
    std::string type;
    if (!r_.required(j, "name", p.name) || !r_.required(j, "type", type)) return;
    // Additions come after the base's parameters when merged, so a variant cannot redefine a
    // parameter of its base: the first one stays.
    if (out_.find_parameter(p.name) >= 0) {
      PointerScope at(r_, "name");
      r_.error("a second parameter named '" + p.name + "'");
      return;
    }
    if (type == "trigger") {
      p.type = ParameterType::kTrigger;
      if (j.contains("default")) {
        PointerScope at(r_, "default");
        // Reported, but the trigger is still added; only the default is ignored.
        r_.error("a trigger has no default");
      }
    } else if (type == "bool") {
      p.type = ParameterType::kBool;
      r_.optional(j, "default", p.default_bool);
    } else if (type == "float") {
      p.type = ParameterType::kFloat;
      r_.optional(j, "default", p.default_float);
    } else if (type == "int") {
      p.type = ParameterType::kInt;
      r_.optional(j, "default", p.default_int);
    } else {
      PointerScope at(r_, "type");
      r_.error("unknown parameter type '" + type + "' (trigger, bool, float or int)");
      return;
    }
    out_.parameters.push_back(std::move(p));
  }

  void read_layer(const Json& j) {
    if (!r_.expect_object(j, "a layer")) return;
    r_.check_keys(j, {"name", "weight", "default_state", "states", "any_state_transitions"});
    LayerDef layer;
    // Counts the layers kept so far, so one that was left out uses up no number: after two usable
    // layers an unnamed one is "Layer 2".
    layer.name = "Layer " + std::to_string(out_.layers.size());
    r_.optional(j, "name", layer.name);
    r_.optional(j, "weight", layer.weight);
    auto states = j.find("states");
    if (states == j.end()) {
      r_.error("missing 'states'");
      return;
    }
    {
      PointerScope at(r_, "states");
      for_each_element(*states, "states", [&](const Json& s) { read_state(s, layer); });
    }
    // Dropped before the default state and transitions are read, since both need a state to refer
    // to.
    if (layer.states.empty()) {
      r_.error("layer '" + layer.name + "' has no usable state; left out");
      return;
    }
    read_default_state(j, layer);
    // Transitions name their targets, so they are read once every state is known.
    for (size_t i = 0; states->is_array() && i < states->size(); ++i) {
      const Json& s = (*states)[i];
      auto transitions = s.is_object() ? s.find("transitions") : s.end();
      if (!s.is_object() || transitions == s.end() || !s.contains("name")) continue;
      // Found by name, as refused entries make the two lists differ: if element 0 is unusable,
      // element 2 of the file is state 1 of the layer.
      const int index = s["name"].is_string() ? layer.find_state(s["name"].get<std::string>()) : -1;
      if (index < 0) continue;
      // The states were read under scopes that are closed by now; these rebuild the path so that
      // errors point to the transitions as written.
      PointerScope at_states(r_, "states");
      PointerScope at_state(r_, i);
      PointerScope at(r_, "transitions");
      read_transitions(*transitions, layer, layer.states[index].transitions, false);
    }
    if (auto any = j.find("any_state_transitions"); any != j.end()) {
      PointerScope at(r_, "any_state_transitions");
      read_transitions(*any, layer, layer.any_state_transitions, true);
    }
    out_.layers.push_back(std::move(layer));
  }

  void read_default_state(const Json& j, LayerDef& layer) {
    std::string name;
    // Without the key, or with an unknown name, default_state keeps its initial value.
    if (!r_.optional(j, "default_state", name)) return;
    const int index = layer.find_state(name);
    if (index < 0) {
      PointerScope at(r_, "default_state");
      r_.error("no state named '" + name + "'; the first state is the default");
      return;
    }
    layer.default_state = index;
  }

  void read_state(const Json& j, LayerDef& layer) {
    if (!r_.expect_object(j, "a state")) return;
    r_.check_keys(
        j, {"name", "clip", "speed", "speed_parameter", "loop", "behaviours", "transitions"});
    StateDef s;
    if (!r_.required(j, "name", s.name)) return;
    if (layer.find_state(s.name) >= 0) {
      PointerScope at(r_, "name");
      r_.error("a second state named '" + s.name + "'");
      return;
    }
    if (r_.optional(j, "clip", s.clip_path)) {
      // A state whose clip fails to load is kept, so that transitions naming it still find their
      // target.
      s.clip = load_clip_(s.clip_path);
      if (!s.clip) {
        PointerScope at(r_, "clip");
        r_.error("clip '" + s.clip_path + "' cannot be loaded; the state plays no clip");
      }
    }
    // The clip decides whether the state loops unless the state says so itself, so this must come
    // before "loop" is read. Without a clip the starting value is false.
    s.loop = s.clip && s.clip->loop;
    r_.optional(j, "loop", s.loop);
    // Written as a negation so that NaN fails as well. The state is kept at normal speed.
    if (r_.optional(j, "speed", s.speed) && !(s.speed >= 0 && std::isfinite(s.speed))) {
      PointerScope at(r_, "speed");
      r_.error("a state's speed must be 0 or more; using 1");
      s.speed = 1;
    }
    read_speed_parameter(j, s);
    if (auto it = j.find("behaviours"); it != j.end()) {
      PointerScope at(r_, "behaviours");
      for_each_element(*it, "behaviours", [&](const Json& b) { read_behaviour(b, s); });
    }
    layer.states.push_back(std::move(s));
  }

  void read_speed_parameter(const Json& j, StateDef& s) {
    std::string name;
    if (!r_.optional(j, "speed_parameter", name)) return;
    PointerScope at(r_, "speed_parameter");
    const int p = out_.find_parameter(name);
    // An int parameter is refused too. The state then plays with its own speed alone.
    if (p < 0 || out_.parameters[p].type != ParameterType::kFloat) {
      r_.error("'" + name + "' is no float parameter of this controller");
      return;
    }
    s.speed_parameter = p;
  }

  void read_behaviour(const Json& j, StateDef& s) {
    if (!r_.expect_object(j, "a behaviour")) return;
    r_.check_keys(j, {"on_enter", "on_exit"});
    std::string message;
    // One behaviour may name both messages. They are appended, so several behaviours send theirs
    // in the order of the file.
    if (r_.optional(j, "on_enter", message)) s.on_enter.push_back(message);
    if (r_.optional(j, "on_exit", message)) s.on_exit.push_back(message);
    // Tests for the keys and not for what was read, so that a key with an unusable value is not
    // also reported as missing.
    if (!j.contains("on_enter") && !j.contains("on_exit")) {
      r_.error("a behaviour names a message 'on_enter' or 'on_exit'");
    }
  }

  void read_transitions(const Json& list, const LayerDef& layer, std::vector<TransitionDef>& out,
                        bool any_state) {
    for_each_element(list, "transitions", [&](const Json& t) {
      TransitionDef def;
      if (read_transition(t, layer, def, any_state)) out.push_back(std::move(def));
    });
  }

  // Compares the reader's failure count before and after: if it was 3 and a bad condition makes it
  // 4, the whole transition is left out. Kept without that condition, it could be taken when it
  // should not be.
  bool read_transition(const Json& j, const LayerDef& layer, TransitionDef& t, bool any_state) {
    if (!r_.expect_object(j, "a transition")) return false;
    const int failures = r_.failures();
    if (any_state) {
      r_.check_keys(j, {"to", "conditions", "exit_time", "blend", "offset", "to_self"});
    } else {
      r_.check_keys(j, {"to", "conditions", "exit_time", "blend", "offset"});
    }
    std::string target;
    if (r_.required(j, "to", target)) {
      t.target = layer.find_state(target);
      if (t.target < 0) {
        PointerScope at(r_, "to");
        r_.error("no state named '" + target + "'");
      }
    }
    if (auto it = j.find("conditions"); it != j.end()) {
      PointerScope at(r_, "conditions");
      for_each_element(*it, "conditions", [&](const Json& c) { read_condition(c, t); });
    }
    double exit_time = 0;
    // Read into a local, so that t.exit_time is touched only when the file gives one. There is no
    // upper limit: 1.5 is accepted.
    if (r_.optional(j, "exit_time", exit_time)) {
      if (exit_time < 0 || !std::isfinite(exit_time)) {
        PointerScope at(r_, "exit_time");
        r_.error("an exit time is a normalised time of 0 or more");
      }
      t.exit_time = exit_time;
    }
    read_non_negative(j, "blend", t.blend_seconds);
    read_non_negative(j, "offset", t.offset);
    r_.optional(j, "to_self", t.to_self);
    // Such a transition would have nothing to wait for. The failure count keeps this from being
    // added to an error that already explains the missing conditions.
    if (t.conditions.empty() && !t.exit_time && r_.failures() == failures) {
      r_.error("a transition needs conditions or an exit time");
    }
    return r_.failures() == failures;
  }

  // The bad value is already in out when the error is raised; that does no harm, because the error
  // makes read_transition drop the definition.
  void read_non_negative(const Json& j, const char* key, double& out) {
    if (r_.optional(j, key, out) && (out < 0 || !std::isfinite(out))) {
      PointerScope at(r_, key);
      r_.error(std::string("'") + key + "' must be 0 or more");
    }
  }

  void read_condition(const Json& j, TransitionDef& t) {
    if (!r_.expect_object(j, "a condition")) return;
    r_.check_keys(j, {"parameter", "is", "greater", "less", "equals", "not_equals"});
    std::string name;
    if (!r_.required(j, "parameter", name)) return;
    Condition c;
    c.parameter = out_.find_parameter(name);
    if (c.parameter < 0) {
      PointerScope at(r_, "parameter");
      r_.error("no parameter named '" + name + "'");
      return;
    }
    const ParameterType type = out_.parameters[c.parameter].type;
    // Remembered here so that the comparison can be made on the int value without looking up the
    // parameter again.
    c.int_parameter = type == ParameterType::kInt;
    const int comparisons =
        static_cast<int>(j.contains("is")) + static_cast<int>(j.contains("greater")) +
        static_cast<int>(j.contains("less")) + static_cast<int>(j.contains("equals")) +
        static_cast<int>(j.contains("not_equals"));
    // Ruled out before the kinds are told apart, so read_comparison can test its keys in any
    // order.
    if (comparisons > 1) {
      r_.error("a condition makes one comparison");
      return;
    }
    const int failures = r_.failures();
    switch (type) {
      case ParameterType::kTrigger:
        if (comparisons != 0)
          r_.error("a trigger condition holds while the trigger is set; no comparison");
        break;
      case ParameterType::kBool: {
        // A condition that names only a bool parameter holds while it is true; "is": false gives
        // kIfNot.
        bool is = true;
        if (comparisons != 0 && !j.contains("is")) r_.error("a bool condition compares with 'is'");
        r_.optional(j, "is", is);
        c.mode = is ? ConditionMode::kIf : ConditionMode::kIfNot;
        break;
      }
      case ParameterType::kFloat:
      case ParameterType::kInt:
        read_comparison(j, type, c);
        break;
    }
    // Added only if nothing in the switch failed. The failure also reaches read_transition, which
    // then drops the transition.
    if (r_.failures() == failures) t.conditions.push_back(c);
  }

  void read_comparison(const Json& j, ParameterType type, Condition& c) {
    const bool is_int = type == ParameterType::kInt;
    if (r_.optional(j, "greater", c.threshold)) {
      c.mode = ConditionMode::kGreater;
    } else if (r_.optional(j, "less", c.threshold)) {
      c.mode = ConditionMode::kLess;
    } else if (is_int && j.contains("equals")) {
      int v = 0;
      r_.required(j, "equals", v);
      c.mode = ConditionMode::kEquals;
      // All comparisons share one float threshold, so "equals": 3 is stored as 3.0.
      c.threshold = static_cast<float>(v);
    } else if (is_int && j.contains("not_equals")) {
      int v = 0;
      r_.required(j, "not_equals", v);
      c.mode = ConditionMode::kNotEquals;
      c.threshold = static_cast<float>(v);
    } else if (!j.contains("greater") && !j.contains("less")) {
      r_.error(is_int ? "an int condition compares with 'greater', 'less', 'equals' or 'not_equals'"
                      : "a float condition compares with 'greater' or 'less'");
    }
  }

  // The reader only borrows these, so it must not outlive the parse call that makes it for a
  // single read.
  AnimFileReader& r_;
  AnimatorController& out_;
  const AnimatorController::ClipLoader& load_clip_;
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::parse(
    std::string_view text, const std::string& file, const ClipLoader& load_clip,
    std::vector<ContentError>& errors, Logger& log, const TextLoader& load_text) {
  AnimFileReader r(file, errors, log);
  auto doc = r.parse(text);
  if (!doc || !r.expect_object(*doc, "a controller")) return nullptr;
  try {
    // The chain begins with the file itself, so a controller that names itself as its base is
    // caught at once.
    extend_controller(*doc, r, load_text, errors, log, {file});
  } catch (const std::exception& e) {
    // Not fatal: the document has not been changed yet and is read without its base.
    r.error(std::string("cannot extend controller: ") + e.what());
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->file = file;
  try {
    ControllerReader(r, *controller, load_clip).read(*doc);
  } catch (const std::exception& e) {
    // The readers check types before reading; this is the boundary for anything they missed.
    r.error(std::string("cannot read controller: ") + e.what());
    return nullptr;
  }
  // The Animator takes its first layer without asking whether there is one, so a controller with
  // none must not be returned.
  if (controller->layers.empty()) {
    r.error("no usable layer; the controller is not used");
    return nullptr;
  }
  return controller;
}

}  // namespace engine
