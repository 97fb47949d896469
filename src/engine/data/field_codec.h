#pragma once
// Reading field values from content JSON, and remapping references when objects are copied.
// Supported field types: bool, int, float, double, std::string, Vec2, Vec3, Quat (Euler degrees
// [x, y, z] or a quaternion {"x","y","z","w"}), Color ([r, g, b(, a)] or "#rrggbb(aa)"),
// LayerMask (a list of layer names, or an int), registered enums (name or int), ObjectRef and
// Ref<T> (see the content loader for the reference forms), std::vector of any of these,
// registered structs (a JSON object of their fields), and std::optional of any of these (null
// for none).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/data/json.h"

namespace engine {

class Component;

class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Reports a problem with the value at the current JSON pointer.
  virtual void error(std::string_view reason) = 0;
  virtual void read_object_ref(const Json& j, ObjectRef& out) = 0;
  // `accepts` tells whether a component is of the wanted type `wanted`.
  virtual void read_component_ref(const Json& j, ComponentRefBase& out,
                                  bool (*accepts)(const Component&), std::type_index wanted) = 0;
  // -1 for an unknown layer name.
  virtual int layer_by_name(std::string_view name) const = 0;

  void push(std::string_view key);
  void push(size_t index);
  void pop();
  std::string pointer() const;

 private:
  std::vector<std::string> path_;
};

// Adds one step to the JSON pointer for the duration of a scope.
class PointerScope {
 public:
  PointerScope(ReadContext& ctx, std::string_view key) : ctx_(ctx) { ctx_.push(key); }
  PointerScope(ReadContext& ctx, size_t index) : ctx_(ctx) { ctx_.push(index); }
  ~PointerScope() { ctx_.pop(); }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  ReadContext& ctx_;
};

// Maps the objects and components of a copied hierarchy to their copies.
class RemapContext {
 public:
  virtual ~RemapContext() = default;
  // The copy of `original`, or `original` itself when it lies outside the copied hierarchy.
  virtual SceneObject* map_object(SceneObject* original) = 0;
  virtual Component* map_component(Component* original) = 0;
};

bool read_value(const Json& j, bool& out, ReadContext& ctx);
bool read_value(const Json& j, int& out, ReadContext& ctx);
bool read_value(const Json& j, float& out, ReadContext& ctx);
bool read_value(const Json& j, double& out, ReadContext& ctx);
bool read_value(const Json& j, std::string& out, ReadContext& ctx);
bool read_value(const Json& j, Vec2& out, ReadContext& ctx);
bool read_value(const Json& j, Vec3& out, ReadContext& ctx);
bool read_value(const Json& j, Quat& out, ReadContext& ctx);
bool read_value(const Json& j, Color& out, ReadContext& ctx);
bool read_value(const Json& j, LayerMask& out, ReadContext& ctx);
bool read_value(const Json& j, ObjectRef& out, ReadContext& ctx);

// Implemented with the type registry.
bool read_enum(const Json& j, std::type_index type, int& out, ReadContext& ctx);
bool read_struct(const Json& j, std::type_index type, void* out, ReadContext& ctx);
void remap_struct(std::type_index type, void* value, RemapContext& ctx);
void remap_object_ref(ObjectRef& ref, RemapContext& ctx);
void remap_component_ref(ComponentRefBase& ref, RemapContext& ctx);

template <class E>
requires std::is_enum_v<E>
bool read_value(const Json& j, E& out, ReadContext& ctx) {
  int v = 0;
  if (!read_enum(j, typeid(E), v, ctx)) return false;
  out = static_cast<E>(v);
  return true;
}

template <class T>
bool read_value(const Json& j, Ref<T>& out, ReadContext& ctx) {
  static constexpr auto accepts = [](const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  };
  ctx.read_component_ref(j, out, +accepts, typeid(T));
  return true;
}

template <class T>
bool read_value(const Json& j, std::vector<T>& out, ReadContext& ctx) {
  if (!json_is_array(j)) {
    ctx.error(std::string("expected an array, got ") + json_type_name(j));
    return false;
  }
  std::vector<T> values(json_size(j));
  bool ok = true;
  for (size_t i = 0; i < values.size(); ++i) {
    PointerScope at(ctx, i);
    if constexpr (std::is_same_v<T, bool>) {
      bool b = false;
      ok = read_value(json_at(j, i), b, ctx) && ok;
      values[i] = b;
    } else {
      ok = read_value(json_at(j, i), values[i], ctx) && ok;
    }
  }
  out = std::move(values);
  return ok;
}

// Optional values: null for none. A value is read in place, over the one already held, so that
// a scene can change one field of a template's value and references inside resolve into it.
template <class T>
bool read_value(const Json& j, std::optional<T>& out, ReadContext& ctx) {
  if (json_is_null(j)) {
    out.reset();
    return true;
  }
  const bool had_value = out.has_value();
  if (!had_value) out.emplace();
  if (read_value(j, *out, ctx)) return true;
  // Only objects and arrays can hold references waiting to resolve into the value; anything
  // else that fails leaves none, as before.
  if (!had_value && !json_is_object(j) && !json_is_array(j)) out.reset();
  return false;
}

// Registered structs: anything else of class type.
template <class T>
requires(std::is_class_v<T>) bool read_value(const Json& j, T& out, ReadContext& ctx) {
  return read_struct(j, typeid(T), &out, ctx);
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void remap_value(T& value, RemapContext& ctx) {
  if constexpr (IsOptional<T>::value) {
    if (value) remap_value(*value, ctx);
  } else if constexpr (std::is_same_v<T, ObjectRef>) {
    remap_object_ref(value, ctx);
  } else if constexpr (std::is_base_of_v<ComponentRefBase, T>) {
    remap_component_ref(value, ctx);
  } else if constexpr (requires {
                         typename T::value_type;
                         value.begin();
                       }) {
    if constexpr (!std::is_same_v<T, std::string> && !std::is_same_v<T, std::vector<bool>>) {
      for (auto& element : value)
        remap_value(element, ctx);
    }
  } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, Vec2> && !std::is_same_v<T, Vec3> &&
                       !std::is_same_v<T, Quat> && !std::is_same_v<T, Color> &&
                       !std::is_same_v<T, LayerMask>) {
    remap_struct(typeid(T), &value, ctx);
  }
}

}  // namespace engine
