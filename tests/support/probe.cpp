/*
 * Gives the engine's type registry a set of small types that cover plain fields, references,
 * lists, nested structs, enums and a routine, and searches the journal the probes write to. The
 * bind functions publish members under text names, and register_probe_types runs once per registry
 * to make them known. Probe methods then add "label:what" lines, which a test reads back through
 * count and index_of.
 */
#include "support/probe.h"

#include <algorithm>

namespace testing_support {

int Journal::count(const std::string& line) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Compares whole lines and reports the first match, so two results can be compared to prove order;
// check for -1 first, as it sorts before every real index.
int Journal::index_of(const std::string& line) const {
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

void Probe::bind(engine::TypeBuilder<Probe>& type) {
  type.field("label", &Probe::label)
      .field("number", &Probe::number)
      .field("speed", &Probe::speed)
      .field("flag", &Probe::flag)
      .field("offset", &Probe::offset)
      .field("target", &Probe::target)
      .field("partner", &Probe::partner)
      .field("targets", &Probe::targets)
      .field("numbers", &Probe::numbers)
      .field("log_fixed_updates", &Probe::log_fixed_updates)
      .operation("Ping", &Probe::Ping)
      .operation("TakeInt", &Probe::TakeInt)
      .operation("TakeFloat", &Probe::TakeFloat)
      .operation("TakeString", &Probe::TakeString)
      .operation("TakeObject", &Probe::TakeObject)
      .operation("Count", &Probe::Count);
}

// Writes one line per resumption: Count(2) notes "count 0", waits a frame, notes "count 1", waits
// again and then ends. Zero or a negative number writes nothing.
engine::Routine Probe::Count(int times) {
  for (int i = 0; i < times; ++i) {
    note("count " + std::to_string(i));
    co_await engine::next_frame();
  }
}

// Lists just what this type adds; the members of Probe are reached through RegisteredBase.
void LoudProbe::bind(engine::TypeBuilder<LoudProbe>& type) {
  type.field("volume", &LoudProbe::volume).operation("Shout", &LoudProbe::Shout);
}

void ProbeRecord::bind(engine::TypeBuilder<ProbeRecord>& type) {
  type.field("name", &ProbeRecord::name)
      .field("damage", &ProbeRecord::damage)
      .field("owner", &ProbeRecord::owner);
}

void RecordHolder::bind(engine::TypeBuilder<RecordHolder>& type) {
  type.field("records", &RecordHolder::records)
      .field("spare", &RecordHolder::spare)
      .field("mood", &RecordHolder::mood)
      .field("tint", &RecordHolder::tint)
      .field("mask", &RecordHolder::mask)
      .field("facing", &RecordHolder::facing);
}

// Probe is added before LoudProbe, which names it as its base, and the struct and enum before
// RecordHolder, whose fields hold them.
void register_probe_types(engine::TypeRegistry& registry) {
  registry.add<Probe>();
  registry.add<LoudProbe>();
  registry.add_struct<ProbeRecord>();
  registry.add_enum<ProbeMood>("ProbeMood",
                               {{"Calm", ProbeMood::kCalm}, {"Angry", ProbeMood::kAngry}});
  registry.add<RecordHolder>();
}

}  // namespace testing_support
