/*
 * Keeps an object's place in the tree, its transform, its components and the delivery of named
 * messages. Local position, rotation and scale are the stored truth; world values are worked out
 * through the parents when asked for, kept under bits of world_kept_, and dropped by
 * transform_changed. Changes of activity, tag, parent and components are passed on to the engine.
 * Message delivery goes through refs rather than raw pointers, since receivers may change the
 * scene while it runs.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // A root counts as having an active parent, so its own flag alone decides.
  engine_->refresh_active(*this, parent_ ? parent_->active_in_hierarchy_ : true);
}

void SceneObject::transform_changed() {
  // A clear flag means nothing is kept from here down, so the walk can stop. Repeated moves
  // between two reads therefore cost one walk of the subtree.
  if (!world_kept_below_) return;
  world_kept_ = 0;
  world_kept_below_ = false;
  ++world_changes_;
  for (SceneObject* child : children_)
    child->transform_changed();
}

void SceneObject::mark_world_kept(WorldCache bit) const {
  world_kept_ |= bit;
  // Stops at the first marked object, because its ancestors are marked too. transform_changed
  // relies on this: a marked child under an unmarked parent would keep stale values.
  for (const SceneObject* o = this; o && !o->world_kept_below_; o = o->parent_)
    o->world_kept_below_ = true;
}

void SceneObject::set_tag(std::string tag) {
  if (tag == tag_) return;
  // The index is told the old tag before tag_ is overwritten, and the new one after.
  engine_->tags_.remove(*this, tag_);
  tag_ = std::move(tag);
  engine_->tags_.add(*this, tag_);
}

Vec3 SceneObject::position() const {
  if (!parent_) return local_position_;
  if (!(world_kept_ & kWorldPosition)) {
    world_position_ = parent_->transform_point(local_position_);
    mark_world_kept(kWorldPosition);
  }
  return world_position_;
}

void SceneObject::set_position(Vec3 world) {
  assign_local(local_position_, parent_ ? parent_->inverse_transform_point(world) : world);
}

Quat SceneObject::rotation() const {
  if (!parent_) return local_rotation_;
  if (!(world_kept_ & kWorldRotation)) {
    world_rotation_ = (parent_->rotation() * local_rotation_).normalized();
    mark_world_kept(kWorldRotation);
  }
  return world_rotation_;
}

void SceneObject::set_rotation(Quat world) {
  // World rotation is parent * local, so local is the parent's inverse * world. Normalising keeps
  // rounding errors from building up.
  assign_local(local_rotation_,
               parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized());
}

void SceneObject::set_position_and_rotation(Vec3 world_position, Quat world_rotation) {
  set_position(world_position);
  set_rotation(world_rotation);
}

Vec3 SceneObject::lossy_scale() const {
  if (!parent_) return local_scale_;
  if (!(world_kept_ & kWorldScale)) {
    // Multiplied axis by axis, ignoring rotation: a parent scale of (2, 1, 1) and a local scale of
    // (3, 1, 1) give (6, 1, 1).
    world_scale_ = Vec3::scale(parent_->lossy_scale(), local_scale_);
    mark_world_kept(kWorldScale);
  }
  return world_scale_;
}

void SceneObject::look_at(Vec3 target, Vec3 world_up) {
  const Vec3 dir = target - position();
  // Closer than about 0.001 units there is no usable direction, so the rotation stays as it is.
  if (dir.sqr_length() < kEpsilon) return;
  set_rotation(Quat::look_rotation(dir, world_up));
}

Mat4 SceneObject::local_to_world() const {
  if (!(world_kept_ & kWorldMatrix)) {
    const Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
    world_matrix_ = parent_ ? parent_->local_to_world() * local : local;
    mark_world_kept(kWorldMatrix);
  }
  return world_matrix_;
}

Vec3 SceneObject::transform_point(Vec3 local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the point (1,
  // 0, 0) becomes (7, 0, 0).
  const Vec3 p = local_position_ + local_rotation_ * Vec3::scale(local_scale_, local);
  return parent_ ? parent_->transform_point(p) : p;
}

Vec3 SceneObject::inverse_transform_point(Vec3 world) const {
  // Undoes transform_point in reverse, the outermost ancestor first. An axis scaled to almost
  // nothing cannot be undone and gives 0.
  const Vec3 in_parent = parent_ ? parent_->inverse_transform_point(world) : world;
  const Vec3 unrotated = local_rotation_.inverse() * (in_parent - local_position_);
  auto safe_div = [](float v, float s) { return std::fabs(s) < kEpsilon ? 0.0f : v / s; };
  return {safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
          safe_div(unrotated.z, local_scale_.z)};
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  // A cycle would leave the loops up the parents in root() and is_child_of() without an end.
  if (parent && parent->is_child_of(*this)) {
    engine_->log().error("cannot parent '" + name_ + "' under its own descendant '" +
                         parent->name_ + "'");
    return;
  }
  // Read before parent_ changes, while they still follow the old ancestors.
  const Vec3 world_pos = position();
  const Quat world_rot = rotation();
  const Vec3 world_scale = lossy_scale();
  ++engine_->hierarchy_changes_;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    set_position(world_pos);
    set_rotation(world_rot);
    const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3::one();
    // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale is
    // near 0, the world value itself becomes the local one.
    auto safe_div = [](float v, float s) { return std::fabs(s) < kEpsilon ? v : v / s; };
    local_scale_ = {safe_div(world_scale.x, ps.x), safe_div(world_scale.y, ps.y),
                    safe_div(world_scale.z, ps.z)};
  }
  // New ancestors: nothing kept from the old ones holds.
  world_kept_below_ = true;
  // The flag set above gets past the early return, so world_changes_ moves on even if nothing was
  // kept. This also covers local_scale_, written without assign_local.
  transform_changed();
  if (!constructing_)
    engine_->refresh_active(*this, parent_ ? parent_->active_in_hierarchy_ : true);
}

SceneObject* SceneObject::child(int index) const {
  return index >= 0 && index < child_count() ? children_[static_cast<size_t>(index)] : nullptr;
}

SceneObject* SceneObject::find_child(std::string_view path) const {
  const SceneObject* at = this;
  // "Model/Hand_R" first looks for a direct child "Model", then for "Hand_R" among that one's
  // children. The first match is taken without going back to try a namesake; an empty path gives
  // nullptr.
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (const SceneObject* c : at->children_) {
      if (c->name_ == step && !c->destroying_) {
        next = c;
        break;
      }
    }
    at = next;
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_)
    o = o->parent_;
  return *o;
}

bool SceneObject::is_child_of(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

int SceneObject::sibling_index() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* SceneObject::add_component(std::string_view type_name) {
  const TypeInfo* type = engine_->types().find(type_name);
  if (!type || !type->is_component()) return nullptr;
  return &attach(type->create(), type);
}

Component& SceneObject::attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component& c = *component;
  // Owner and type are set before registration and awake, which may already use them.
  c.object_ = this;
  c.type_ = type ? type : engine_->types().find(typeid(c));
  // Only a type's own instances may share its cast answers: a subclass registered under a
  // base's entry (or not at all) is checked by dynamic_cast.
  c.type_index_ = c.type_ && c.type_->type() == std::type_index(typeid(c)) ? c.type_->index() : 0;
  components_.push_back(std::move(component));
  engine_->register_component(c);
  if (!constructing_ && !prototype_ && active_in_hierarchy_) {
    c.awoken_ = true;
    c.awake();
    // Checked after awake(), which may have disabled or destroyed the component.
    if (c.enabled_ && !c.destroyed_) engine_->component_became_eligible(c);
  }
  return c;
}

Component* SceneObject::get_component(std::string_view type_name) const {
  const TypeInfo* wanted = engine_->types().find(type_name);
  if (!wanted) return nullptr;
  for (const auto& c : components_) {
    // is_a lets the name of a base type find a derived component.
    if (!c->is_destroyed() && c->type_info() && c->type_info()->is_a(*wanted)) return c.get();
  }
  return nullptr;
}

int SceneObject::send_message(std::string_view operation, const Value& arg) {
  if (!active_in_hierarchy_ || prototype_ || destroying_) return 0;
  int receivers = 0;
  // A receiver may add components; only those present when the message arrives receive it.
  std::vector<ComponentRefBase> targets;
  targets.reserve(components_.size());
  for (const auto& c : components_)
    targets.emplace_back(c.get());
  for (const auto& ref : targets) {
    // Resolved at its turn, since an earlier receiver may have destroyed this one.
    Component* c = ref.get_component();
    if (!c || c->is_destroyed() || !c->type_info()) continue;
    if (const OperationInfo* op = c->type_info()->find_operation(operation)) {
      op->call(*c, arg);
      ++receivers;
    }
  }
  return receivers;
}

int SceneObject::send_message_upwards(std::string_view operation, const Value& arg) {
  int receivers = 0;
  ObjectRef at(this);
  while (SceneObject* o = at.get()) {
    receivers += o->send_message(operation, arg);
    // The parent is read after delivery, so a receiver that re-parents the object changes the
    // route. An inactive object adds 0 and the walk goes on.
    at = ObjectRef(o->parent_);
  }
  return receivers;
}

int SceneObject::broadcast_message(std::string_view operation, const Value& arg) {
  int receivers = send_message(operation, arg);
  // Copied after this object's own delivery, so children its receivers added are included, while
  // later changes to children_ cannot upset the loop.
  std::vector<ObjectRef> kids(children_.begin(), children_.end());
  for (const auto& k : kids) {
    if (SceneObject* o = k.get()) receivers += o->broadcast_message(operation, arg);
  }
  return receivers;
}

}  // namespace engine
