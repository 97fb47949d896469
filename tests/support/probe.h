#pragma once
// Test-only components that write what happens to them into the engine's journal.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace testing_support {

// What happened, in order, as "who:what" lines.
struct Journal {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
  int count(const std::string& line) const;
  // Index of the first line equal to `line`, or -1.
  int index_of(const std::string& line) const;
};

class Probe : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  static void bind(engine::TypeBuilder<Probe>& type);

  explicit Probe(std::string label_ = "probe", bool log_fixed = true)
      : label(std::move(label_)), log_fixed_updates(log_fixed) {}

  std::string label;
  int number = 0;
  float speed = 0;
  bool flag = false;
  engine::Vec3 offset;
  engine::ObjectRef target;
  engine::Ref<Probe> partner;
  std::vector<engine::ObjectRef> targets;
  std::vector<int> numbers;
  bool log_fixed_updates;

  void awake() override { note("awake"); }
  void on_enable() override { note("on_enable"); }
  void start() override { note("start"); }
  void fixed_update() override {
    if (log_fixed_updates) note("fixed_update");
  }
  void update() override { note("update"); }
  void late_update() override { note("late_update"); }
  void on_disable() override { note("on_disable"); }
  void on_destroy() override { note("on_destroy"); }

  void Ping() { note("Ping"); }
  void TakeInt(int v) { note("TakeInt " + std::to_string(v)); }
  void TakeFloat(float v) { note("TakeFloat " + std::to_string(v)); }
  void TakeString(std::string v) { note("TakeString " + v); }
  void TakeObject(engine::SceneObject* o) { note("TakeObject " + (o ? o->name() : "null")); }
  engine::Routine Count(int times);

  void note(const std::string& what) { engine().statics<Journal>().add(label + ":" + what); }
};

// A component derived from a registered one, to check inherited fields and operations.
class LoudProbe : public Probe {
 public:
  using RegisteredBase = Probe;
  static constexpr std::string_view kTypeName = "LoudProbe";
  static void bind(engine::TypeBuilder<LoudProbe>& type);
  int volume = 1;
  void Shout() { note("Shout " + std::to_string(volume)); }
};

// A data struct held by value in a component field.
struct ProbeRecord {
  static constexpr std::string_view kTypeName = "ProbeRecord";
  static void bind(engine::TypeBuilder<ProbeRecord>& type);
  std::string name;
  float damage = 0;
  engine::ObjectRef owner;
};

enum class ProbeMood { kCalm = 0, kAngry = 1 };

class RecordHolder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "RecordHolder";
  static void bind(engine::TypeBuilder<RecordHolder>& type);
  std::vector<ProbeRecord> records;
  std::optional<ProbeRecord> spare;  // none unless the content gives one
  ProbeMood mood = ProbeMood::kCalm;
  engine::Color tint;
  engine::LayerMask mask;
  engine::Quat facing;
};

void register_probe_types(engine::TypeRegistry& registry);

}  // namespace testing_support
