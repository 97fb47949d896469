/*
 * Switches a power button on and off as the fight changes. start gathers the player, the camera
 * rig and the tagged area colliders; update then asks Usable and hands the answer to
 * SetButtonUsable. Allow_Power_Punch supplies the distance test against fixed points, and
 * ExtraPowerButtonHandler combines it with a check on the enemies. The button's own components are
 * cached by Parts until its watch reports a change.
 */
#include "player/allow_power_punch.h"

#include <cmath>

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "player/ui_button.h"
#include "world/camera_follow.h"

namespace game {

namespace {
constexpr std::string_view kStartColliderName = "START COLLIDER";
}

void Allow_Power_Punch::bind(engine::TypeBuilder<Allow_Power_Punch>& type) {
  type.field("Text", &Allow_Power_Punch::Text, "the button's label")
      .field("Player", &Allow_Power_Punch::Player)
      .field("cam", &Allow_Power_Punch::cam, "the camera rig")
      .field("Start_Collider", &Allow_Power_Punch::Start_Collider)
      .field("Colliders", &Allow_Power_Punch::Colliders);
}

void Allow_Power_Punch::start() {
  // A search that finds nothing leaves the reference set in the scene as it was.
  if (engine::SceneObject* p = engine().find_with_tag("Player")) Player = p;
  if (engine::Camera* main = engine::Camera::main(engine())) {
    // The rig is the main camera's parent; ClearOfFixedPoints looks for CameraFollow there, not on
    // the camera itself.
    if (engine::SceneObject* rig = main->object().parent()) cam = rig;
  }
  Colliders.clear();
  for (engine::SceneObject* o : engine().find_all_with_tag("areaRestrict")) {
    Colliders.emplace_back(o);
    // If several colliders carry this name, the last one found is kept.
    if (o->name() == kStartColliderName) Start_Collider = o;
  }
}

// Compares positions along x only. Without a player the answer is false, but a missing rig, area
// or start collider merely drops its own test.
bool Allow_Power_Punch::ClearOfFixedPoints() const {
  const engine::SceneObject* player = Player.get();
  if (!player) return false;
  const float x = player->position().x;
  if (const engine::SceneObject* rig = cam.get()) {
    const auto* follow = rig->get_component<CameraFollow>();
    if (const engine::BoxCollider* area = follow ? follow->CurrentAreaCollider.get() : nullptr) {
      const float centre = area->bounds().center.x;
      // A distance exactly equal to the clearance still counts as too near.
      if (std::fabs(x - centre) <= kAreaClearance) return false;
    }
  }
  // Measured to the object's position, whereas the area test above uses the centre of the
  // collider's bounds.
  if (const engine::SceneObject* start = Start_Collider.get())
    if (std::fabs(x - start->position().x) <= kStartClearance) return false;
  return true;
}

void Allow_Power_Punch::update() {
  SetButtonUsable(Usable());
}

const Allow_Power_Punch::ButtonParts& Allow_Power_Punch::Parts() {
  // The components are looked up again only after a change; a part the object lacks is stored as
  // null and skipped by SetButtonUsable.
  if (parts_watch_.changed(engine())) {
    parts_ = {get_component<UIButton>(), get_component<engine::UiButton>(),
              get_component<engine::UiImage>()};
  }
  return parts_;
}

// Switches the parts and the label, not this component, so update keeps running and can bring the
// button back.
void Allow_Power_Punch::SetButtonUsable(bool usable) {
  // Asked for each part afresh: switching one part could change what the object holds.
  if (UIButton* button = Parts().action) button->set_enabled(usable);
  if (engine::UiButton* button = Parts().hud) button->set_enabled(usable);
  if (engine::UiImage* image = Parts().image) image->set_enabled(usable);
  engine::set_active(Text, usable);
}

void ExtraPowerButtonHandler::bind(engine::TypeBuilder<ExtraPowerButtonHandler>& type) {
  type.field("mesh", &ExtraPowerButtonHandler::mesh);
}

bool ExtraPowerButtonHandler::Usable() const {
  const std::vector<engine::SceneObject*> enemies = engine().find_all_with_tag("Enemy");
  // Counts tagged objects, dead or alive: while a dead enemy still carries the tag beside a living
  // one, the count is 2 and the button stays off.
  if (enemies.size() != 1) return false;
  const auto* ai = enemies.front()->get_component<EnemyAI>();
  // The null test comes first, so a tagged object without an EnemyAI gives false.
  return ai && !ai->isDead && ai->TargetVisible() && ClearOfFixedPoints();
}

void register_power_button_types(engine::TypeRegistry& registry) {
  registry.add<Allow_Power_Punch>();
  registry.add<ExtraPowerButtonHandler>();
}

}  // namespace game
