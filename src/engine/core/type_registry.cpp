/*
 * Looks up registered types and walks their base chains to find, read, copy and remap fields and
 * to find operations. A field's functions expect a pointer to the type that declared it, so the
 * walks that touch an instance convert the pointer at each step up.
 */
#include "engine/core/type_registry.h"

#include "engine/core/engine.h"

namespace engine {

const std::pair<std::string, int>* EnumInfo::find(std::string_view value_name) const {
  for (const auto& v : values) {
    if (v.first == value_name) return &v;
  }
  return nullptr;
}

// Compares addresses, which works because the registry holds a single TypeInfo per type.
bool TypeInfo::is_a(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    if (t == &other) return true;
  }
  return false;
}

// The nearest declaration wins, so a derived field hides a base field of the same name. The result
// may belong to a base, and its functions then need a pointer to that base.
const FieldInfo* TypeInfo::find_field(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const auto& f : t->fields_) {
      if (f.name == name) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::find_operation(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    auto it = t->operations_.find(name);
    if (it != t->operations_.end()) return &it->second;
  }
  return nullptr;
}

// True means the name was found, even if the value could not be read; the result of the field's
// own reader is dropped.
bool TypeInfo::read_field(void* self, std::string_view field, const Json& j,
                          ReadContext& ctx) const {
  for (const auto& f : fields_) {
    if (f.name == field) {
      f.read(self, j, ctx);
      return true;
    }
  }
  return base_ && base_->read_field(to_base_(self), field, j, ctx);
}

// Both pointers must be instances of this type. The const_cast is there only because to_base_
// takes a plain void*; the original is just read.
void TypeInfo::copy_fields(void* self, const void* original) const {
  for (const auto& f : fields_)
    f.copy(self, original);
  if (base_) base_->copy_fields(to_base_(self), to_base_(const_cast<void*>(original)));
}

void TypeInfo::remap_fields(void* self, RemapContext& ctx) const {
  for (const auto& f : fields_)
    f.remap(self, ctx);
  if (base_) base_->remap_fields(to_base_(self), ctx);
}

// Built on first use, so registration during static initialization does not depend on the order of
// source files.
TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::find_enum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_)
    out.push_back(t.get());
  return out;
}

namespace detail {
void report_bad_argument(const Component& self, std::string_view operation, const Value& arg) {
  const std::string text = "operation '" + std::string(operation) + "' of " +
                           std::string(self.type_name()) + " cannot take " + arg.kind_name();
  // Logged through once, so that a message sent every frame does not flood the log.
  self.engine().log().once(LogLevel::kWarning, text);
}

// Starting it under the operation's name lets it be stopped by that name.
void start_operation_routine(Component& self, std::string_view operation, Routine routine) {
  self.start_routine(std::move(routine), operation);
}
}  // namespace detail

}  // namespace engine
