/*
 * Implements what a component can ask of its engine. Delayed calls and routines are passed to the
 * engine's scheduler with this component as their owner, while a change of the enabled flag goes
 * to the engine, which decides whether on_enable or on_disable is due.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {

uint8_t Component::contact_hooks() const {
  // An index of 0 means the type's own hooks are not known, so all of them are reported rather
  // than risk missing one.
  return type_index_ != 0 ? type_->contact_hooks() : uint8_t{kAllContactHooks};
}

Engine& Component::engine() const {
  return object_->engine();
}

std::string_view Component::type_name() const {
  return type_ ? std::string_view(type_->name()) : std::string_view("(unregistered component)");
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Only the flag is stored here. For an object under construction, activate_components() reads it
  // later and delivers on_enable.
  if (!object_ || object_->constructing_ || destroyed_) return;
  if (enabled) {
    engine().component_became_eligible(*this);
  } else {
    engine().component_lost_eligibility(*this);
  }
}

// A component of a prototype never counts as active, which keeps lifecycle hooks away from
// templates.
bool Component::is_active_and_enabled() const {
  return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy() &&
         !object_->prototype_;
}

void Component::invoke(std::string_view operation, double delay_seconds) {
  engine().scheduler().invoke(*this, operation, delay_seconds);
}

void Component::invoke_repeating(std::string_view operation, double delay_seconds,
                                 double interval_seconds) {
  engine().scheduler().invoke(*this, operation, delay_seconds, interval_seconds);
}

void Component::cancel_invoke() {
  engine().scheduler().cancel_invokes(*this);
}

void Component::cancel_invoke(std::string_view operation) {
  engine().scheduler().cancel_invokes(*this, operation);
}

bool Component::is_invoking() const {
  return engine().scheduler().is_invoking(*this);
}

bool Component::is_invoking(std::string_view operation) const {
  return engine().scheduler().is_invoking(*this, operation);
}

RoutineId Component::start_routine(Routine routine, std::string_view name) {
  return engine().scheduler().start(*this, std::move(routine), name);
}

void Component::stop_routine(RoutineId id) {
  engine().scheduler().stop(id);
}

void Component::stop_routine(std::string_view name) {
  engine().scheduler().stop(*this, name);
}

void Component::stop_all_routines() {
  engine().scheduler().stop_all(*this);
}

bool Component::is_routine_running(RoutineId id) const {
  return engine().scheduler().is_running(id);
}

}  // namespace engine
