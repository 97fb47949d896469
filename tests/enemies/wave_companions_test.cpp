// The wave controllers' companions: the area trigger that lets the player on, the hand cue's
// timing, the grid spawner and the side switch of two crowding enemies.

#include <gtest/gtest.h>

#include <vector>

#include "enemies/area_collider_trigger.h"
#include "enemies/array_spawner.h"
#include "enemies/hand_pointer.h"
#include "enemies/make_enemy_move_other_side.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "player/player_combat.h"
#include "units/audio_player.h"
#include "wave_world.h"

namespace {

using enemies_test::WaveWorld;

// Runs the area trigger against a real wave object. The box is centred at x 5 and 1 wide, 2 high
// and 6 deep, so it fills x 4.5 to 5.5, y 0 to 2 and z -3 to 3, and a body has to cross it
// physically to fire the trigger.
class AreaTriggerTest : public WaveWorld {
 protected:
  AreaTriggerTest() {
    engine::SceneObject& area = world().create_object("Area");
    area.set_position({5, 1, 0});
    area.add_component<engine::BoxCollider>().set_size({1, 2, 6});
    area.get_component<engine::BoxCollider>()->set_is_trigger(true);
    barrier_ = &area.add_component<engine::Animator>();
    // The barrier starts switched off, so a later enabled() can only come from the trigger's
    // reaction.
    barrier_->set_enabled(false);
    trigger_ = &area.add_component<game::AreaColliderTrigger>();
    engine::SceneObject& hand = world().create_object("Hand");
    hand_ = &hand.add_component<game::HandPointer>();
  }
  // A body that flies through the area along x.
  void RunThrough(const char* tag) {
    // The name doubles as the tag, which is what separates the two kinds of runner in these tests.
    // Starting at x 1 with speed 8, the sphere's front edge at x 1.3 meets the box face at 4.5
    // after about 0.4 s.
    engine::SceneObject& runner = world().create_object(tag);
    runner.set_tag(tag);
    runner.set_position({1, 1, 2});  // clear of the enemies the waves place at z 0
    runner.add_component<engine::SphereCollider>().set_radius(0.3f);
    auto& body = runner.add_component<engine::Rigidbody>();
    // Without gravity the body keeps y 1, the middle of the box, for the whole second.
    body.set_use_gravity(false);
    body.set_velocity({8, 0, 0});
    step_seconds(1.0);
    // The sphere is fully out once its centre passes 5.8, so x above 6 proves it crossed the whole
    // area and was not stopped inside or in front of it.
    ASSERT_GT(runner.position().x, 6.0f);
  }

  engine::Animator* barrier_ = nullptr;
  game::AreaColliderTrigger* trigger_ = nullptr;
  game::HandPointer* hand_ = nullptr;
};

TEST_F(AreaTriggerTest, ThePlayerWalkingInSendsTheOpeningGroupHidesTheHandAndOpensTheBarrier) {
  // An opening group of two, with two waves of four behind it. Activate runs one frame, which
  // creates the first two enemies.
  game::EnemyWave_System& waves = Waves({Entry(2, {4, 4})});
  Activate(waves);
  ASSERT_EQ(Created().size(), 2u);
  EXPECT_EQ(trigger_->Wave_System.get(), &waves);
  hand_->ActivateHandPointer();

  RunThrough("Player");
  // The enemies that come for the runner may walk in as well; each entry is logged.
  EXPECT_GE(log().count("triggered"), 1);
  // Two from the start plus two from the trigger. Further entries into the area must not add more
  // groups, or this exact count would fail.
  EXPECT_EQ(Created().size(), 4u) << "another opening group of the current wave";
  EXPECT_FALSE(hand_->HandActive);
  EXPECT_TRUE(barrier_->enabled());
}

TEST_F(AreaTriggerTest, OtherBodiesAreLoggedAndChangeNothing) {
  game::EnemyWave_System& waves = Waves({Entry(2, {4, 4})});
  Activate(waves);
  hand_->ActivateHandPointer();
  // Only the tag differs from the player's run. The log line shows that the trigger did fire, so
  // the unchanged wave, hand and barrier below are a decision of the trigger and not a missed
  // contact.
  RunThrough("Enemy");
  EXPECT_EQ(log().count("triggered"), 1);
  EXPECT_EQ(Created().size(), 2u);
  EXPECT_TRUE(hand_->HandActive);
  EXPECT_FALSE(barrier_->enabled());
}

TEST_F(AreaTriggerTest, WithoutAWaveSystemThePlayerOnlyOpensTheBarrier) {
  // One frame gives the trigger its chance to look for a wave system. None was created here, so
  // the reference has to stay empty.
  step();
  EXPECT_FALSE(trigger_->Wave_System);
  hand_->ActivateHandPointer();
  RunThrough("Player");
  EXPECT_EQ(log().count("triggered"), 1);
  EXPECT_TRUE(barrier_->enabled());
  // Hiding the hand belongs to the wave branch: with no wave system it stays shown, while the
  // barrier opens regardless.
  EXPECT_TRUE(hand_->HandActive);
}

// Measures the cue from outside, through the audio source of an instantiated AudioPlayer.
// make_engine has to come first because it sets up the world that all the objects below are
// created in.
class HandPointerTest : public testing_support::WorldTest {
 protected:
  HandPointerTest() {
    make_engine(game_assets());
    install_game_systems();
    engine::SceneObject* sounds = world().template_prototype("AudioPlayer");
    EXPECT_NE(sounds, nullptr);
    sound_ = world().instantiate(*sounds, engine::Vec3::zero(), engine::Quat::identity());
    engine::SceneObject& hand = world().create_object("Hand");
    picture_ = &world().create_object("Picture", &hand);
    image_ = &picture_->add_component<engine::UiImage>();
    pointer_ = &hand.add_component<game::HandPointer>();
    pointer_->sprite = image_;
    pointer_->sfx = "Click";
    pointer_->awake();  // the hand wakes with its sprite set, as a scene loads it
    step();
  }
  // The playback id serves as a play counter: it changes when a sound starts, even if the same
  // clip is played again, which a check of the clip name would miss.
  unsigned long long Plays() { return sound_->get_component<engine::AudioSource>()->playback_id(); }
  // Times (since `from`) of the frames in which a cue sounded, over `seconds`.
  std::vector<double> CueTimes(double from, double seconds) {
    // Compares the playback id before and after each frame, so two cues within one frame would
    // count as one. Times are read after the step, which means a cue carries the time at the end
    // of its frame.
    std::vector<double> out;
    unsigned long long plays = Plays();
    while (world().time().time() < from + seconds) {
      step();
      if (Plays() != plays) out.push_back(world().time().time() - from);
      plays = Plays();
    }
    return out;
  }

  engine::SceneObject* sound_ = nullptr;
  engine::SceneObject* picture_ = nullptr;
  engine::UiImage* image_ = nullptr;
  game::HandPointer* pointer_ = nullptr;
};

TEST_F(HandPointerTest, CueSoundsOneSecondAfterShowingThenEveryOneAndAQuarterSeconds) {
  EXPECT_FALSE(image_->enabled()) << "the sprite is off once the hand wakes";
  // Switched off by hand first, so that the active picture afterwards is the work of
  // ActivateHandPointer.
  picture_->set_active(false);
  const double shown = world().time().time();
  pointer_->ActivateHandPointer();
  EXPECT_TRUE(picture_->active_self());
  EXPECT_TRUE(pointer_->HandActive);
  const std::vector<double> cues = CueTimes(shown, 5.0);
  // The countdown is counted in whole frames of 1/60 s, so a beat may land a frame late.
  const double frame = 1.0 / 60.0;
  // The beats fall near 1.0, 2.25, 3.5 and 4.75 s. Even with each one a frame late the fourth
  // comes by about 4.82 s, and a fifth near 6 s lies outside the window.
  ASSERT_EQ(cues.size(), 4u);
  EXPECT_GT(cues[0], 1.0 - 1e-6);
  EXPECT_LE(cues[0], 1.0 + frame + 1e-6);
  // Each gap is measured from the previous cue and not from the start, so frame rounding does not
  // add up over the beats.
  for (size_t i = 1; i < cues.size(); ++i) {
    EXPECT_GT(cues[i] - cues[i - 1], 1.25 - 1e-6) << "cue " << i;
    EXPECT_LE(cues[i] - cues[i - 1], 1.25 + frame + 1e-6) << "cue " << i;
  }

  pointer_->DeActivateHandPointer();
  EXPECT_FALSE(picture_->active_self());
  EXPECT_TRUE(CueTimes(world().time().time(), 3.0).empty()) << "silent once hidden";
}

TEST_F(HandPointerTest, HiddenHandStaysSilentAndAnEmptySoundNameIsSilentToo) {
  // The hand was never activated here; two seconds is well past the one second after which a shown
  // hand first sounds.
  EXPECT_TRUE(CueTimes(world().time().time(), 2.0).empty());
  pointer_->sfx.clear();
  pointer_->ActivateHandPointer();
  EXPECT_TRUE(CueTimes(world().time().time(), 3.0).empty());
  EXPECT_GT(pointer_->t, 0.0f) << "the beat still runs";
}

// Six copies in a 2 by 1 by 3 grid. The spawner's object is moved and turned on purpose, to show
// which parts of its pose the copies take over.
class ArraySpawnerTest : public testing_support::WorldTest {
 protected:
  ArraySpawnerTest() {
    prefab_ = &world().create_object("Post");
    prefab_->set_active(false);  // a live original: copies are what the test looks at
    engine::SceneObject& o = world().create_object("Grid");
    o.set_position({10, 0, -2});
    o.set_euler_angles({0, 30, 0});
    spawner_ = &o.add_component<game::ArraySpawner>();
    spawner_->xCount = 2;
    spawner_->yCount = 1;
    spawner_->zCount = 3;
    spawner_->spacing = {1, 2, 3};
  }
  engine::SceneObject* prefab_ = nullptr;
  game::ArraySpawner* spawner_ = nullptr;
};

TEST_F(ArraySpawnerTest, LaysOutTheGridCentredOrFromTheCornerOneCopyPerFrame) {
  struct Case {
    bool centered;
    std::vector<engine::Vec3> offsets;  // x outer, z inner
  };
  // Centring moves the corner back by half of count times spacing, not half of count minus one: x
  // -2*1/2 = -1, y -1*2/2 = -1, z -3*3/2 = -4.5. The grid therefore runs x -1 to 0 and z -4.5 to
  // 1.5 and is not symmetric about the spawner.
  const Case cases[] = {
      {true,
       {{-1, -1, -4.5f},
        {-1, -1, -1.5f},
        {-1, -1, 1.5f},
        {0, -1, -4.5f},
        {0, -1, -1.5f},
        {0, -1, 1.5f}}},
      {false, {{0, 0, 0}, {0, 0, 3}, {0, 0, 6}, {1, 0, 0}, {1, 0, 3}, {1, 0, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centered ? "centred" : "from the corner");
    // Each case gets a new engine, so the post and the grid are built again and the local spawner
    // is used in place of the fixture's spawner_.
    make_engine({});
    prefab_ = &world().create_object("Post");
    prefab_->set_active(false);
    engine::SceneObject& o = world().create_object("Grid");
    o.set_position({10, 0, -2});
    o.set_euler_angles({0, 30, 0});
    auto& spawner = o.add_component<game::ArraySpawner>();
    spawner.xCount = 2;
    spawner.zCount = 3;
    spawner.spacing = {1, 2, 3};
    spawner.centered = c.centered;
    step(3);
    // The empty template holds the layout back without using up any grid cells: the count below
    // starts at one on the first frame after it is set.
    EXPECT_EQ(o.child_count(), 0) << "nothing until the template is set";
    spawner.prefab = *prefab_;
    for (int frame = 1; frame <= 6; ++frame) {
      step();
      EXPECT_EQ(o.child_count(), frame) << "one copy per frame";
    }
    // Three more frames show that the spawner stops at a full grid.
    step(3);
    ASSERT_EQ(o.child_count(), 6);
    for (int i = 0; i < 6; ++i) {
      const engine::SceneObject* copy = o.child(i);
      // The offset is added along the world axes. The spawner's 30 degree turn affects neither the
      // positions nor the copies' own rotation, which stays at identity.
      const engine::Vec3 want = engine::Vec3{10, 0, -2} + c.offsets[static_cast<size_t>(i)];
      EXPECT_NEAR(copy->position().x, want.x, 1e-4) << i;
      EXPECT_NEAR(copy->position().y, want.y, 1e-4) << i;
      EXPECT_NEAR(copy->position().z, want.z, 1e-4) << i;
      EXPECT_NEAR(engine::Quat::angle(copy->rotation(), engine::Quat::identity()), 0, 1e-3) << i;
    }
  }
}

TEST_F(ArraySpawnerTest, AllAtOnceFillsTheGridInOneFrame) {
  spawner_->spawnAtOnce = true;
  spawner_->prefab = *prefab_;
  int frames = 0;
  // Waits for the first copy without fixing which frame brings it. The loop ends on that very
  // frame, so a spawner that still laid one copy per frame would show 1 and not 6 below.
  while (spawner_->object().child_count() == 0 && frames < 10) {
    step();
    ++frames;
  }
  EXPECT_EQ(spawner_->object().child_count(), 6) << "the whole grid in the first frame it lays";
  step(5);
  EXPECT_EQ(spawner_->object().child_count(), 6);
}

}  // namespace

namespace {

using enemies_test::EnemyWorld;

// The fighter stands at the origin with the front marker at x -1.5 and the back marker at x 1.5.
// Check_For_Move picks the enemy and the side, Move walks it there, and the tests call both by
// hand.
class SideSwitchTest : public EnemyWorld {
 protected:
  SideSwitchTest() {
    Ground();
    engine::SceneObject& fighter = Player({0, 0.05f, 0});
    front_ = &world().create_object("Front");
    front_->set_position({-1.5f, 0.05f, 1.0f});
    back_ = &world().create_object("Back");
    back_->set_position({1.5f, 0.05f, -1.0f});
    game::UnitState* state = fighter.get_component<game::UnitState>();
    state->Front_Wall_Pos = *front_;
    state->Back_Wall_Pos = *back_;
    side_ = &fighter.add_component<game::MakeEnemy_MoveOther_Side>();
    side_->speed = 2.0f;
    a_ = &Enemy({1.0f, 0.05f, 0}, "A");
    b_ = &Enemy({1.3f, 0.05f, 0.5f}, "B");
    step();
  }
  // Both enemies close and facing the same way, as the switch looks at them.
  void Crowd(game::DIRECTION player_facing) {
    // Written straight into the fields after the set-up frame. Call Check_For_Move with no step
    // between, since a running frame may let the AI overwrite them.
    for (game::EnemyAI* ai : {a_, b_}) {
      ai->distance = 1.0f;
      ai->currentDirection = game::DIRECTION::Right;
    }
    player().get_component<game::PlayerCombat>()->currentDirection = player_facing;
  }

  engine::SceneObject* front_ = nullptr;
  engine::SceneObject* back_ = nullptr;
  game::MakeEnemy_MoveOther_Side* side_ = nullptr;
  game::EnemyAI* a_ = nullptr;
  game::EnemyAI* b_ = nullptr;
};

TEST_F(SideSwitchTest, TwoCloseEnemiesOnOneSideSendTheFirstAroundAndItFightsAgainAfterwards) {
  EXPECT_EQ(side_->Player.get(), &player());
  Crowd(game::DIRECTION::Right);
  side_->Check_For_Move();
  ASSERT_EQ(side_->Enemies_On_Scrren.size(), 2u);
  EXPECT_TRUE(side_->Move_Towards_Front) << "the player faces the way the enemy faces";
  EXPECT_FALSE(side_->Move_Towards_Back);
  EXPECT_FALSE(a_->enableAI);
  EXPECT_EQ(a_->enemyState, game::WALK);
  EXPECT_TRUE(b_->enableAI);

  // Move has to be called every frame, as one call covers only part of the way. The cap of 300
  // frames keeps a walk that never arrives from hanging the test; the flag check below then fails.
  for (int frame = 0; frame < 300 && side_->Move_Towards_Front; ++frame) {
    side_->Move();
    step();
  }
  EXPECT_FALSE(side_->Move_Towards_Front);
  EXPECT_LE(engine::Vec3::distance(a_->object().position(), front_->position()), 0.25f);
  EXPECT_FALSE(a_->enableAI) << "the AI waits a moment before it takes over again";
  // The AI is still off on arrival and back on within 0.35 s, so the handover runs on a delay and
  // not on the arrival itself.
  step_seconds(0.35);
  EXPECT_TRUE(a_->enableAI);
}

TEST_F(SideSwitchTest, FacingOtherWaysGoesBehindAndUncrowdedEnemiesStay) {
  Crowd(game::DIRECTION::Left);
  side_->Check_For_Move();
  EXPECT_TRUE(side_->Move_Towards_Back);
  EXPECT_FALSE(side_->Move_Towards_Front);

  // The walk was started but never played out, so its flag and the enemy's AI are put back by hand
  // before the next checks.
  side_->Move_Towards_Back = false;
  a_->enableAI = true;
  struct Case {
    float distance_b;
    game::DIRECTION facing_b;
  };
  // Each case breaks one condition and keeps the other: first B faces the same way but is 3 away,
  // then it is close but faces Left. Either alone must prevent the switch.
  for (const Case c : {Case{3.0f, game::DIRECTION::Right}, Case{1.0f, game::DIRECTION::Left}}) {
    Crowd(game::DIRECTION::Left);
    b_->distance = c.distance_b;
    b_->currentDirection = c.facing_b;
    side_->Check_For_Move();
    EXPECT_FALSE(side_->Move_Towards_Back || side_->Move_Towards_Front);
    EXPECT_TRUE(a_->enableAI);
  }
}

}  // namespace
