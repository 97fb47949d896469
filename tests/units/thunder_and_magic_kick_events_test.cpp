// The operations the player's special-move clips call on the model: the thunder power that
// fells the enemies facing the other way, and the magic kick's hold and hand-back.

#include <gmock/gmock.h>

#include "enemies/enemy_world.h"
#include "engine/anim/animator.h"
#include "level/ingame_gui.h"
#include "player/player_combat.h"
#include "player/ui_joystick.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"

namespace {

using game::DIRECTION;

// Counts the "Death" messages its object receives.
class DeathCounter : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "DeathCounter";
  static void bind(engine::TypeBuilder<DeathCounter>& type) {
    // Registers the counter under the string "Death", so a message sent by that name ends up in
    // Death(). The last test passes the same string through ToUnit.
    type.operation("Death", &DeathCounter::Death);
  }
  int deaths = 0;
  void Death() { ++deaths; }
};

// Each test starts with ground, a player at the origin, and model_ and combat_ looked up from that
// player. The tests call the clip operations on model_ directly and read the effects back from the
// combat, the enemies and the HUD, so no clip has to play.
class SpecialMoveEvents : public enemies_test::EnemyWorld {
 protected:
  SpecialMoveEvents() {
    // Done first, before any test adds the counter to an object.
    world().types().add<DeathCounter>();
    Ground();
    Player({0, 0, 0});
    model_ = player().get_component_in_children<game::UnitAnimator>();
    combat_ = player().get_component<game::PlayerCombat>();
  }

  // The counter goes on the same object as the EnemyAI, which lets deaths() find it again from the
  // ai alone. Calling deaths() on an enemy made another way would dereference a missing component.
  game::EnemyAI& CountedEnemy(float x) {
    game::EnemyAI& ai = Enemy({x, 0, 0});
    ai.object().add_component<DeathCounter>();
    return ai;
  }
  int deaths(game::EnemyAI& ai) { return ai.object().get_component<DeathCounter>()->deaths; }

  // A HUD like the level's: the root tagged "ingamegui" with its stick, panel and buttons.
  game::IngameGui& Hud() {
    engine::SceneObject& hud = world().create_object("HUD");
    hud.set_tag("ingamegui");
    auto& gui = hud.add_component<game::IngameGui>();
    gui.ingame_panel = world().create_object("Panel", &hud).ref();
    engine::SceneObject& stick = world().create_object("JoyStick", &hud);
    stick.set_tag("JoyStick");
    stick.add_component<game::UIJoystick>();
    // The gui's references are filled in by hand here, so a test that needs another panel, stick
    // or button has to add it both to the world and to the gui.
    gui.Joy_stick = stick.ref();
    for (const char* name : {"Punch", "Kick"}) {
      gui.UI_Buttons_Game.push_back(world().create_object(name, &hud).ref());
    }
    return gui;
  }

  game::UnitAnimator* model_ = nullptr;
  game::PlayerCombat* combat_ = nullptr;
};

TEST_F(SpecialMoveEvents, ThunderFellsTheEnemiesFacingTheOtherWayOnly) {
  game::EnemyAI& facing_player = CountedEnemy(3);
  game::EnemyAI& turned_away = CountedEnemy(-3);
  game::EnemyAI& already_dying = CountedEnemy(5);
  step(1);  // started: each brain turns to the player; the test sets the facings after
  facing_player.currentDirection = DIRECTION::Left;
  turned_away.currentDirection = DIRECTION::Right;
  // It faces Left like the enemy that is struck, so its facing alone would not spare it; isDead
  // has to.
  already_dying.currentDirection = DIRECTION::Left;
  already_dying.isDead = true;
  model_->SetDirection(DIRECTION::Right);

  model_->ThrowThunderPartical();

  EXPECT_EQ(deaths(facing_player), 1);
  EXPECT_EQ(deaths(turned_away), 0) << "an enemy facing the player's way is spared";
  EXPECT_EQ(deaths(already_dying), 0) << "a dying enemy is not killed twice";
}

TEST_F(SpecialMoveEvents, TheBoltShowsAtItsMarkerTurnedWithTheFighterUntilTheClipEndsIt) {
  ASSERT_NE(model_->ThunderPartical.get(), nullptr) << "the fighter's template names the bolt";
  struct Case {
    DIRECTION facing;
    float yaw;
  };
  for (Case c : {Case{DIRECTION::Right, -180}, Case{DIRECTION::Left, 180}}) {
    model_->SetDirection(c.facing);
    model_->ThrowThunderPartical();
    engine::SceneObject* bolt = model_->Partical.get();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->parent(), &player()) << "the bolt moves with the fighter";
    // The position is compared in world space with the marker, while the rotation below is local,
    // that is, relative to the player the bolt is parented to.
    EXPECT_LT((bolt->position() - combat_->ThunderParticalPos->position()).length(), 1e-4f);
    const engine::Quat expected = engine::Quat::euler(0, c.yaw, 0);
    EXPECT_LT(engine::Quat::angle(bolt->local_rotation(), expected), 0.01f);

    // Taken while the bolt still exists. The reference turns false once the object is gone,
    // whereas the raw bolt pointer must not be used after the step below.
    const engine::ObjectRef shown = bolt->ref();
    // Cleared beforehand so that the true expected below has to come from ending the thunder, not
    // from the starting value.
    combat_->Can_Get_Hit = false;
    model_->EndThunderPartical();
    step(1);
    EXPECT_FALSE(shown) << "ended with the clip";
    EXPECT_TRUE(combat_->Can_Get_Hit);
  }
}

TEST_F(SpecialMoveEvents, TheEndOfTheThunderShowsTheStickAndPanelAgain) {
  game::IngameGui& hud = Hud();
  // Both are switched off first; otherwise the checks at the end would pass without
  // EndThunderPartical doing anything.
  hud.Joy_stick->set_active(false);
  hud.ingame_panel->set_active(false);
  model_->ThrowThunderPartical();
  model_->EndThunderPartical();
  EXPECT_TRUE(hud.Joy_stick->active_self());
  EXPECT_TRUE(hud.ingame_panel->active_self());
}

TEST_F(SpecialMoveEvents, TheMagicKickHoldsTheLivingEnemyFacingTheKicker) {
  game::EnemyAI& enemy = CountedEnemy(2);
  step(1);
  enemy.enableAI = false;
  enemy.TurnToDir(DIRECTION::Left);
  const engine::Vec3 before = enemy.object().forward();
  model_->SetDirection(DIRECTION::Right);
  model_->Set_Enemy_Pose_For_Magic_Kick();
  // Forward vectors have length 1, so an unturned enemy gives 0 and a full turn gives 2. The limit
  // of 1 lies between them.
  EXPECT_GT((enemy.object().forward() - before).length(), 1.0f) << "turned around";
  const engine::Vec3 facing = enemy.object().forward();
  // The expected facing is not written as a vector. The enemy is turned Right by its own method
  // and must not move, which shows the hold had already left it facing the same way as the kicker.
  enemy.TurnToDir(DIRECTION::Right);  // where a unit facing Right looks
  EXPECT_LT((enemy.object().forward() - facing).length(), 1e-4f);

  // Starts again from the Left facing that was turned around above, so isDead is what makes the
  // difference.
  enemy.isDead = true;
  enemy.TurnToDir(DIRECTION::Left);
  const engine::Vec3 dead_facing = enemy.object().forward();
  model_->Set_Enemy_Pose_For_Magic_Kick();
  EXPECT_LT((enemy.object().forward() - dead_facing).length(), 1e-4f) << "the dead stay put";
}

TEST_F(SpecialMoveEvents, TheMagicKickHandsControlBack) {
  game::IngameGui& hud = Hud();
  step(1);  // the fighter's combat finds the HUD stick
  hud.Remove_Ui_Buttons();
  auto* stick = hud.Joy_stick->get_component<game::UIJoystick>();
  // This flag and the two after it are set to the opposite of what is expected after the reset.
  stick->Stop_JoyStick_During_Grab = true;
  stick->returnToStartPos = false;
  combat_->Can_Get_Hit = false;
  // The controller is reached through the UnitState's Player_Animator reference. Its root motion
  // is switched on so that the reset has something to switch off.
  auto* controller =
      player().get_component<game::UnitState>()->Player_Animator->get_component<engine::Animator>();
  ASSERT_NE(controller, nullptr);
  controller->set_apply_root_motion(true);

  model_->Reset_After_Magic_Kick();

  EXPECT_FALSE(controller->apply_root_motion);
  for (const engine::ObjectRef& button : hud.UI_Buttons_Game)
    EXPECT_TRUE(button->active_self());
  EXPECT_FALSE(stick->Stop_JoyStick_During_Grab);
  EXPECT_TRUE(stick->returnToStartPos);
  EXPECT_TRUE(combat_->Can_Get_Hit);
}

}  // namespace

TEST_F(SpecialMoveEvents, AClipEventPassedToTheUnitReachesItsRootOrIsReportedOnce) {
  // The counter sits on the player's root object while the call is made on the model's component,
  // so a count of 1 shows the name was passed on to the root.
  player().add_component<DeathCounter>();
  model_->ToUnit("Death");
  EXPECT_EQ(player().get_component<DeathCounter>()->deaths, 1);

  model_->ToUnit("NoSuchMove");
  // The repeat is deliberate: two failed calls with one name must leave a single log line.
  model_->ToUnit("NoSuchMove");
  int reported = 0;
  for (const auto& line : log().lines()) {
    // Matching on the name alone leaves the rest of the warning's wording free to change.
    if (line.text.find("NoSuchMove") != std::string::npos) {
      EXPECT_EQ(line.level, engine::LogLevel::kWarning);
      ++reported;
    }
  }
  EXPECT_EQ(reported, 1);
}
