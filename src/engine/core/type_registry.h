#pragma once
// The component registry: for each component (and data struct) type, its fields by name, for
// the content loader and copies, and its operations callable by name, for named messages,
// delayed calls and animation events. Every type registers once, next to its class:
//
//   class Door : public engine::Component {
//    public:
//     static constexpr std::string_view kTypeName = "Door";
//     static void bind(engine::TypeBuilder<Door>& type) {
//       type.field("openAngle", &Door::openAngle, "degrees the door swings open")
//           .operation("Open", &Door::Open);          // void Open(), or one argument
//     }
//     float openAngle = 90;
//     void Open();
//   };
//   registry.add<Door>();
//
// An operation takes no argument or one bool, int, float, std::string, enum, ObjectRef or
// SceneObject*. An operation that returns a Routine is started as a routine of its component,
// under the operation's name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/data/field_codec.h"

namespace engine {

// Lets maps keyed by std::string be searched with a string_view.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct FieldInfo {
  std::string name;
  std::string doc;
  // Each takes a pointer to an instance of the type that declared the field.
  std::function<bool(void* self, const Json& j, ReadContext& ctx)> read;
  std::function<void(void* self, const void* original)> copy;
  std::function<void(void* self, RemapContext& ctx)> remap;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component& self, const Value& arg)> call;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::pair<std::string, int>* find(std::string_view value_name) const;
};

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  bool is_component() const { return static_cast<bool>(create_); }
  const TypeInfo* base() const { return base_; }
  bool is_a(const TypeInfo& other) const;
  // 1, 2, ... in registration order; what Component::type_index() holds.
  uint32_t index() const { return index_; }
  // Which of fixed_update, update and late_update the type overrides (Component::FrameHook
  // bits); the frame loop calls only those.
  uint8_t frame_hooks() const { return frame_hooks_; }
  // Which of the collision and trigger hooks it overrides (Component::ContactHook bits).
  uint8_t contact_hooks() const { return contact_hooks_; }

  // Fields declared by this type itself; find_field also looks in the bases.
  const std::vector<FieldInfo>& own_fields() const { return fields_; }
  const FieldInfo* find_field(std::string_view name) const;
  const OperationInfo* find_operation(std::string_view name) const;

  std::unique_ptr<Component> create() const { return create_ ? create_() : nullptr; }
  // Reads one field by name into `self` (an instance of this type); false if there is none.
  bool read_field(void* self, std::string_view field, const Json& j, ReadContext& ctx) const;
  void copy_fields(void* self, const void* original) const;
  void remap_fields(void* self, RemapContext& ctx) const;
  // From a component of this type to the pointer its own fields expect.
  void* self_of(Component& c) const { return from_component_(&c); }
  const void* self_of(const Component& c) const {
    return from_component_(const_cast<Component*>(&c));
  }

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;

  std::string name_;
  uint32_t index_ = 0;
  uint8_t frame_hooks_ = Component::kAllFrameHooks;
  uint8_t contact_hooks_ = Component::kAllContactHooks;
  std::type_index type_ = typeid(void);
  const TypeInfo* base_ = nullptr;
  void* (*to_base_)(void*) = nullptr;
  void* (*from_component_)(Component*) = nullptr;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldInfo> fields_;
  std::unordered_map<std::string, OperationInfo, StringHash, std::equal_to<>> operations_;
};

namespace detail {
// Converts a message argument to an operation's parameter type.
template <class A>
bool value_to(const Value& v, A& out) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    if (v.is_bool()) return out = v.as_bool(), true;
    if (v.is_int()) return out = v.as_int() != 0, true;
    return false;
  } else if constexpr (std::is_enum_v<D>) {
    if (!v.is_int()) return false;
    out = static_cast<D>(v.as_int());
    return true;
  } else if constexpr (std::is_integral_v<D>) {
    if (!v.is_int()) return false;
    out = static_cast<D>(v.as_int());
    return true;
  } else if constexpr (std::is_floating_point_v<D>) {
    if (!v.is_float() && !v.is_int()) return false;
    out = static_cast<D>(v.as_float());
    return true;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (!v.is_string()) return false;
    out = v.as_string();
    return true;
  } else if constexpr (std::is_same_v<D, ObjectRef>) {
    if (!v.is_object()) return false;
    out = v.as_object();
    return true;
  } else if constexpr (std::is_same_v<D, SceneObject*>) {
    if (!v.is_object()) return false;
    out = v.as_object().get();
    return true;
  } else {
    static_assert(sizeof(D) == 0, "unsupported operation parameter type");
  }
}

template <class... A>
struct FirstArg {
  using type = void;
};
template <class A>
struct FirstArg<A> {
  using type = std::decay_t<A>;
};

void report_bad_argument(const Component& self, std::string_view operation, const Value& arg);
void start_operation_routine(Component& self, std::string_view operation, Routine routine);
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M T::*member, std::string doc = {}) {
    FieldInfo f;
    f.name = std::move(name);
    f.doc = std::move(doc);
    f.read = [member](void* self, const Json& j, ReadContext& ctx) {
      return read_value(j, static_cast<T*>(self)->*member, ctx);
    };
    f.copy = [member](void* self, const void* original) {
      static_cast<T*>(self)->*member = static_cast<const T*>(original)->*member;
    };
    f.remap = [member](void* self, RemapContext& ctx) {
      remap_value(static_cast<T*>(self)->*member, ctx);
    };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& operation(std::string name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
    add_operation<R, A...>(std::move(name),
                           [fn](T& self, auto&&... args) { return (self.*fn)(args...); });
    return *this;
  }
  template <class R, class... A>
  TypeBuilder& operation(std::string name, R (T::*fn)(A...) const) {
    static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
    add_operation<R, A...>(std::move(name),
                           [fn](T& self, auto&&... args) { return (self.*fn)(args...); });
    return *this;
  }

 private:
  template <class R, class... A, class Fn>
  void add_operation(std::string name, Fn fn) {
    OperationInfo op;
    op.name = name;
    op.call = [fn, name](Component& c, const Value& arg) {
      T& self = static_cast<T&>(c);
      auto run = [&](auto&&... args) {
        if constexpr (std::is_same_v<R, Routine>) {
          detail::start_operation_routine(c, name, fn(self, args...));
        } else {
          fn(self, args...);
        }
      };
      if constexpr (sizeof...(A) == 0) {
        run();
      } else {
        typename detail::FirstArg<A...>::type a{};
        if (!detail::value_to(arg, a)) {
          detail::report_bad_argument(c, name, arg);
          return;
        }
        run(a);
      }
    };
    info_.operations_[std::move(name)] = std::move(op);
  }

  TypeInfo& info_;
};

class TypeRegistry {
 public:
  // The process-wide registry; types are facts of the program, not of one engine.
  static TypeRegistry& global();

  // Registers component type T under T::kTypeName with the fields and operations of T::bind.
  // T::RegisteredBase, when present, names the registered base type (register it first) whose
  // fields and operations T inherits. Registering a type twice does nothing.
  template <class T>
  void add();
  // Registers a plain data struct (an attack record, a wave entry) under T::kTypeName.
  template <class T>
  void add_struct();
  template <class E>
  void add_enum(std::string name, std::vector<std::pair<std::string, E>> values);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo* find() const {
    return find(std::type_index(typeid(T)));
  }
  const EnumInfo* find_enum(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;

 private:
  template <class T>
  TypeInfo* begin_type();

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*, StringHash, std::equal_to<>> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

template <class T>
TypeInfo* TypeRegistry::begin_type() {
  if (by_type_.count(typeid(T))) return nullptr;
  auto info = std::make_unique<TypeInfo>();
  info->name_ = std::string(T::kTypeName);
  info->index_ = static_cast<uint32_t>(types_.size() + 1);
  info->type_ = typeid(T);
  if constexpr (requires { typename T::RegisteredBase; }) {
    using B = typename T::RegisteredBase;
    info->base_ = find<B>();
    info->to_base_ = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
  }
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  by_name_[raw->name_] = raw;
  by_type_.emplace(typeid(T), raw);
  return raw;
}

template <class T>
void TypeRegistry::add() {
  static_assert(std::is_base_of_v<Component, T>, "add<T> is for components; use add_struct");
  TypeInfo* info = begin_type<T>();
  if (!info) return;
  info->create_ = [] { return std::unique_ptr<Component>(new T()); };
  // A hook that T (or a base between it and Component) does not override names
  // Component's own, empty one.
  constexpr bool fixed = !std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>;
  constexpr bool every_frame = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  constexpr bool late = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
  info->frame_hooks_ = static_cast<uint8_t>((fixed ? Component::kFixedUpdateHook : 0) |
                                            (every_frame ? Component::kUpdateHook : 0) |
                                            (late ? Component::kLateUpdateHook : 0));
  using CollisionHook = void (Component::*)(const Collision&);
  using TriggerHook = void (Component::*)(Collider&);
  constexpr auto own = [](bool overridden, Component::ContactHook bit) {
    return overridden ? static_cast<uint8_t>(bit) : uint8_t{0};
  };
  info->contact_hooks_ =
      static_cast<uint8_t>(own(!std::is_same_v<decltype(&T::on_collision_enter), CollisionHook>,
                               Component::kCollisionEnterHook) |
                           own(!std::is_same_v<decltype(&T::on_collision_stay), CollisionHook>,
                               Component::kCollisionStayHook) |
                           own(!std::is_same_v<decltype(&T::on_collision_exit), CollisionHook>,
                               Component::kCollisionExitHook) |
                           own(!std::is_same_v<decltype(&T::on_trigger_enter), TriggerHook>,
                               Component::kTriggerEnterHook) |
                           own(!std::is_same_v<decltype(&T::on_trigger_stay), TriggerHook>,
                               Component::kTriggerStayHook) |
                           own(!std::is_same_v<decltype(&T::on_trigger_exit), TriggerHook>,
                               Component::kTriggerExitHook));
  info->from_component_ = [](Component* c) -> void* { return static_cast<T*>(c); };
  TypeBuilder<T> builder(*info);
  T::bind(builder);
}

template <class T>
void TypeRegistry::add_struct() {
  TypeInfo* info = begin_type<T>();
  if (!info) return;
  TypeBuilder<T> builder(*info);
  T::bind(builder);
}

template <class E>
void TypeRegistry::add_enum(std::string name, std::vector<std::pair<std::string, E>> values) {
  EnumInfo info;
  info.name = std::move(name);
  for (auto& [n, v] : values)
    info.values.emplace_back(n, static_cast<int>(v));
  enums_[typeid(E)] = std::move(info);
}

}  // namespace engine
