#include "bot/level_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/area_collider_trigger.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "player/player_combat.h"
#include "units/health_system.h"
#include "units/unit_state.h"

namespace game {
namespace {

// The fighter's keys, as the desktop binds them (assets/templates/InputManager.json). "a" walks
// toward +x, "d" toward -x, "s" steps to +z (away from the camera), "w" to -z.
constexpr const char* kTowardPlusX = "a";
constexpr const char* kTowardMinusX = "d";
constexpr const char* kTowardPlusZ = "s";
constexpr const char* kTowardMinusZ = "w";
constexpr const char* kPunch = "j";
constexpr const char* kKick = "k";
constexpr const char* kJump = "space";
constexpr const char* kDefend = "l";
constexpr const char* kGrab = "g";

// Distances along the street and in depth within which the fighter's blows land (its hit
// boxes reach a metre either way in depth); it steps in depth to come closer than that.
constexpr float kStrikeReach = 1.05f;
constexpr float kStrikeDepth = 0.8f;
constexpr float kDepthTolerance = 0.3f;
// Beyond this depth the fighter is at the edge of the street's walking band.
constexpr float kBandEdge = 2.3f;
// A fighter that wants to move but has not for this many frames is against something (a wall
// taken at a slant, a crate): it tries another way for a while.
constexpr long long kStuckFrames = 20;
constexpr long long kDetourFrames = 45;
// An enemy this close, swinging and facing the fighter, is a blow on its way.
constexpr float kThreatReach = 1.8f;
constexpr float kThreatDepth = 0.6f;
// A tap holds its key this many frames; panels are tapped at most this often.
constexpr long long kTapFrames = 2;
constexpr long long kPanelTapGap = 20;
// Below this share of hit points the bot drinks a medic kit, at most this often.
constexpr float kLowHealth = 0.35f;
constexpr long long kMedicGap = 180;
// The power strike clears the street, so the bot keeps it for the last resort: nearly beaten,
// no medic kit left, and a crowd within this reach.
constexpr float kDesperateHealth = 0.2f;
constexpr float kCrowdReach = 3.0f;
constexpr size_t kCrowd = 2;
// With no enemy about for this long the bot walks on to the next wave's area.
constexpr long long kRoamAfterFrames = 90;

bool InStates(UNITSTATE s, std::initializer_list<UNITSTATE> states) {
  return std::find(states.begin(), states.end(), s) != states.end();
}

engine::InputEvent KeyEvent(engine::InputEventType type, const std::string& key) {
  engine::InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

}  // namespace

struct LevelBot::View {
  long long frame = 0;
  engine::SceneObject* fighter = nullptr;
  PlayerCombat* combat = nullptr;
  UNITSTATE state = IDLE;
  float health = 1;  // share of the fighter's hit points
  engine::Vec3 position;
  std::vector<EnemyAI*> enemies;  // alive and in the street
};

LevelBot::LevelBot(engine::Engine& engine, uint64_t seed)
    : engine_(engine), random_(seed ^ 0x6c6576656c626f74ull) {}

uint64_t LevelBot::frames_since_end() const {
  return finished_ ? engine_.time().frame_count() - end_frame_ : 0;
}

long long LevelBot::NextFrame() const {
  return static_cast<long long>(engine_.time().frame_count()) + 1;
}

void LevelBot::render() {
  if (finished_) return;
  if (!input_) input_ = engine_.system<engine::InputSystem>();
  if (!input_) return;
  ReleaseDueTaps();
  View view;
  if (!ReadScene(view)) {
    // No fighter yet: level 1 builds him when its intro ends, so its start panels come first.
    if (engine_.time().time_scale() == 0) TapStartPanels();
    return;  // otherwise no level here (a menu, a loading screen) or the intro playing
  }
  if (GameManager::Statics(engine_).is_game_ended) {
    ReleaseAll();
    finished_ = true;
    end_frame_ = engine_.time().frame_count();
    return;
  }
  if (engine_.time().time_scale() == 0) {
    // Frozen behind the tap-to-start panel (or its information card): tap through.
    ReleaseAll();
    TapStartPanels();
    return;
  }
  Fight(view);
}

bool LevelBot::ReadScene(View& view) {
  view.frame = NextFrame();
  engine::SceneObject* fighter = engine_.find_with_tag("Player");
  if (!fighter) return false;
  view.fighter = fighter;
  view.combat = fighter->get_component<PlayerCombat>();
  if (!view.combat) return false;
  if (const UnitState* s = fighter->get_component<UnitState>()) view.state = s->currentState;
  if (const HealthSystem* h = fighter->get_component<HealthSystem>(); h && h->MaxHp > 0)
    view.health = static_cast<float>(h->CurrentHp) / static_cast<float>(h->MaxHp);
  view.position = fighter->position();
  for (const engine::ObjectRef& ref : EnemyManager::of(engine_).enemyList) {
    engine::SceneObject* o = ref.get();
    EnemyAI* ai = o && o->active_in_hierarchy() ? o->get_component<EnemyAI>() : nullptr;
    if (ai && !ai->isDead) view.enemies.push_back(ai);
  }
  return true;
}

void LevelBot::TapStartPanels() {
  if (NextFrame() < next_ui_tap_frame_) return;
  engine::UiButton* button = ShownButton("info_close_btn");
  if (!button) button = ShownButton("start_the_game");
  if (button) TapButton(*button);
}

void LevelBot::Fight(const View& view) {
  // Nothing to steer while the fighter flies, lies, gets up or is gone.
  if (view.combat->isDead ||
      InStates(view.state, {KNOCKDOWN, KNOCKDOWNGROUNDED, STANDUP, DEATH, GRABCOMBO})) {
    ReleaseAll();
    return;
  }
  UseMedicKitIfLow(view);
  UsePowerStrikeAsLastResort(view);
  if (view.enemies.empty()) {
    Roam(view);
    return;
  }
  no_enemy_since_frame_ = -1;
  const auto distance = [&](const EnemyAI* e) {
    const engine::Vec3 d = e->object().position() - view.position;
    return std::fabs(d.x) + 1.5f * std::fabs(d.z);
  };
  const EnemyAI& target = **std::min_element(
      view.enemies.begin(), view.enemies.end(),
      [&](const EnemyAI* a, const EnemyAI* b) { return distance(a) < distance(b); });

  // The guard goes up against a blow on its way, not always: a bot that always blocks would
  // never be hit, and would tell nothing about a level's difficulty.
  if (view.frame >= guard_until_frame_ && ThreatClose(view) && random_.value() < 0.04f)
    guard_until_frame_ = view.frame + random_.range_inclusive(18, 36);
  const bool guarding = view.frame < guard_until_frame_;
  Hold(kDefend, guarding);
  if (guarding) {
    for (const char* key : {kTowardPlusX, kTowardMinusX, kTowardPlusZ, kTowardMinusZ})
      Hold(key, false);
    return;
  }
  Approach(view, target);
}

void LevelBot::Approach(const View& view, const EnemyAI& target) {
  const engine::Vec3 d = target.object().position() - view.position;
  const bool far_along = std::fabs(d.x) > kStrikeReach;
  const bool far_in_depth = std::fabs(d.z) > kDepthTolerance;
  bool along = far_along, in_depth = far_in_depth;
  float depth_sign = d.z;
  switch (Detour(view, far_along || far_in_depth)) {
    case DetourKind::kNone:
      break;
    case DetourKind::kAlongOnly:  // the slant ran into a wall: go straight along
      in_depth = false;
      along = true;
      break;
    case DetourKind::kBackToMiddle:  // step back toward the middle of the street
      along = false;
      in_depth = std::fabs(view.position.z) > kDepthTolerance;
      depth_sign = -view.position.z;
      break;
    case DetourKind::kJump:  // over whatever is in the way
      Tap(kJump);
      break;
  }
  // Past the edge of the walking band the fighter steps back in only while it also walks
  // along the street, as a player would slide along the edge.
  const bool back_from_edge = in_depth && std::fabs(view.position.z) > kBandEdge &&
                              (depth_sign > 0) == (view.position.z < 0);
  if (back_from_edge && !along) along = true;
  Hold(kTowardPlusX, along && d.x >= 0);
  Hold(kTowardMinusX, along && d.x < 0);
  Hold(kTowardPlusZ, in_depth && depth_sign > 0);
  Hold(kTowardMinusZ, in_depth && depth_sign < 0);
  // A jump kick now and then to close the last stretch.
  if (far_along && std::fabs(d.x) < 2.4f && std::fabs(d.z) < kDepthTolerance &&
      view.frame >= next_strike_frame_ && random_.value() < 0.01f) {
    Tap(kJump);
    Queue(KeyEvent(engine::InputEventType::kKeyDown, kKick), view.frame + 8);
    Queue(KeyEvent(engine::InputEventType::kKeyUp, kKick), view.frame + 8 + kTapFrames);
    next_strike_frame_ = view.frame + 40;
    return;
  }
  if (far_along || std::fabs(d.z) > kStrikeDepth || view.frame < detour_until_frame_) return;
  const bool faces_target = (d.x > 0) == (view.combat->currentDirection == DIRECTION::Left);
  if (!faces_target) {
    Tap(d.x > 0 ? kTowardPlusX : kTowardMinusX);  // a short press turns the fighter round
    return;
  }
  Strike(view, target);
}

void LevelBot::Strike(const View& view, const EnemyAI& target) {
  if (view.frame < next_strike_frame_) return;
  const bool lying = InStates(target.enemyState, {KNOCKDOWN, KNOCKDOWNGROUNDED, STANDUP});
  if (lying) return;  // wait for it to get up rather than swing at the air
  const float roll = random_.value();
  if (chain_step_ == 0 && roll < 0.06f) {
    Tap(kGrab);
  } else {
    Tap(roll < 0.7f ? kPunch : kKick);
  }
  ++chain_step_;
  if (chain_step_ >= random_.range_inclusive(3, 4)) {
    chain_step_ = 0;
    next_strike_frame_ = view.frame + random_.range_inclusive(20, 32);  // breath between chains
  } else {
    next_strike_frame_ = view.frame + random_.range_inclusive(12, 18);  // inside the combo window
  }
}

LevelBot::DetourKind LevelBot::Detour(const View& view, bool wants_to_move) {
  if (view.frame < detour_until_frame_) return detour_;
  detour_ = DetourKind::kNone;
  const engine::Vec3 moved = view.position - last_position_;
  last_position_ = view.position;
  if (!wants_to_move || std::fabs(moved.x) + std::fabs(moved.z) > 0.01f) {
    still_frames_ = 0;
    return detour_;
  }
  if (++still_frames_ < kStuckFrames) return detour_;
  still_frames_ = 0;
  // Each detour in turn, as long as the fighter stays stuck.
  next_detour_ = (next_detour_ + 1) % 3;
  detour_ = next_detour_ == 0   ? DetourKind::kJump
            : next_detour_ == 1 ? DetourKind::kAlongOnly
                                : DetourKind::kBackToMiddle;
  detour_until_frame_ = view.frame + kDetourFrames;
  return detour_;
}

bool LevelBot::ThreatClose(const View& view) const {
  for (const EnemyAI* e : view.enemies) {
    const engine::Vec3 d = e->object().position() - view.position;
    if (std::fabs(d.x) > kThreatReach || std::fabs(d.z) > kThreatDepth) continue;
    const bool swinging = InStates(e->enemyState, {ATTACK, PUNCH, KICK, JUMPKICK});
    const bool faces_fighter = (d.x > 0) == (e->currentDirection == DIRECTION::Right);
    if (swinging && faces_fighter) return true;
  }
  return false;
}

void LevelBot::Roam(const View& view) {
  // A guard still up from the last blow would hold the fighter where he stands.
  Hold(kDefend, false);
  guard_until_frame_ = 0;
  Hold(kTowardPlusZ, false);
  Hold(kTowardMinusZ, false);
  if (no_enemy_since_frame_ < 0) no_enemy_since_frame_ = view.frame;
  const bool waited = view.frame - no_enemy_since_frame_ > kRoamAfterFrames;
  // The next wave may wait for the fighter in an area further along the street.
  const AreaColliderTrigger* next_area = nullptr;
  float nearest = 0;
  if (waited) {
    for (const AreaColliderTrigger* area : engine_.find_objects_of_type<AreaColliderTrigger>()) {
      const float dx = std::fabs(area->object().position().x - view.position.x);
      if (dx > 0.5f && (!next_area || dx < nearest)) next_area = area, nearest = dx;
    }
  }
  const float dx = next_area ? next_area->object().position().x - view.position.x : 0;
  Hold(kTowardPlusX, next_area && dx > 0);
  Hold(kTowardMinusX, next_area && dx < 0);
}

void LevelBot::UseMedicKitIfLow(const View& view) {
  if (view.health >= kLowHealth || view.frame < next_medic_frame_) return;
  const IngameGui* gui = IngameGui::Find(engine_);
  if (!gui || gui->total_medic_packs <= 0) return;
  if (engine::UiButton* button = ShownButton("medic_presssed")) {
    TapButton(*button);
    next_medic_frame_ = view.frame + kMedicGap;
  }
}

void LevelBot::UsePowerStrikeAsLastResort(const View& view) {
  if (view.health >= kDesperateHealth || view.frame < next_medic_frame_) return;
  const IngameGui* gui = IngameGui::Find(engine_);
  if (!gui || gui->total_medic_packs > 0 || gui->total_power_packs <= 0) return;
  const auto near = std::count_if(view.enemies.begin(), view.enemies.end(), [&](EnemyAI* e) {
    return (e->object().position() - view.position).length() < kCrowdReach;
  });
  if (static_cast<size_t>(near) < kCrowd) return;
  if (engine::UiButton* button = ShownButton("intant_power_btn_pressed")) {
    TapButton(*button);
    next_medic_frame_ = view.frame + kMedicGap;
  }
}

// --- Input ------------------------------------------------------------------------------------

void LevelBot::Queue(engine::InputEvent event, long long frame) {
  engine::ScriptedEvent e;
  e.frame = frame;
  e.event = std::move(event);
  input_->add_event(std::move(e));
}

void LevelBot::Hold(const std::string& key, bool down) {
  if (taps_.count(key)) return;  // a tap of the same key is under way
  if (down == static_cast<bool>(held_.count(key))) return;
  Queue(KeyEvent(down ? engine::InputEventType::kKeyDown : engine::InputEventType::kKeyUp, key),
        NextFrame());
  if (down) {
    held_.insert(key);
  } else {
    held_.erase(key);
  }
}

void LevelBot::Tap(const std::string& key) {
  if (held_.count(key) || taps_.count(key)) return;
  Queue(KeyEvent(engine::InputEventType::kKeyDown, key), NextFrame());
  taps_[key] = NextFrame() + kTapFrames;
}

void LevelBot::ReleaseDueTaps() {
  const long long next = NextFrame();
  for (auto it = taps_.begin(); it != taps_.end();) {
    if (it->second > next) {
      ++it;
      continue;
    }
    Queue(KeyEvent(engine::InputEventType::kKeyUp, it->first), it->second);
    it = taps_.erase(it);
  }
}

void LevelBot::ReleaseAll() {
  for (const std::string& key : std::set<std::string>(held_))
    Hold(key, false);
}

void LevelBot::TapButton(const engine::UiButton& button) {
  const auto* rect = button.object().get_component<engine::UiRect>();
  if (!rect) return;
  const engine::Rect2D r = rect->screen_rect();
  engine::InputEvent e;
  e.finger = 1;
  e.position = {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
  e.type = engine::InputEventType::kTouchDown;
  Queue(e, NextFrame());
  e.type = engine::InputEventType::kTouchUp;
  Queue(e, NextFrame() + kTapFrames);
  next_ui_tap_frame_ = NextFrame() + kPanelTapGap;
}

engine::UiButton* LevelBot::ShownButton(std::string_view operation) const {
  for (engine::UiButton* button : engine_.find_objects_of_type<engine::UiButton>()) {
    if (!button->interactable || !button->enabled()) continue;
    for (const engine::UiCall& call : button->on_click) {
      if (call.operation == operation) return button;
    }
  }
  return nullptr;
}

LevelBot& install_level_bot(engine::Engine& engine, uint64_t seed) {
  return engine.add_system(std::make_unique<LevelBot>(engine, seed));
}

}  // namespace game
