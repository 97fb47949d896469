// Scene and template files: what they build, how references resolve, and how bad files fail.

#include <gmock/gmock.h>

#include "engine/data/content_loader.h"
#include "support/case_names.h"
#include "support/world_fixture.h"

namespace {

using testing_support::Probe;
using testing_support::RecordHolder;
using testing_support::TempAssets;
using testing_support::WorldTest;

// Runs the engine over a temporary asset folder. A test that needs further files writes them first
// and then calls reload(), so that a new engine starts with them in place.
class ContentLoaderTest : public WorldTest {
 protected:
  ContentLoaderTest() {
    // The tests name layers instead of numbering them, so this table must exist before the engine
    // is made. Player becomes 8 and Enemy 9; a name that is not listed is an error.
    assets_.write("config/physics.json", R"({"layers": {"Default": 0, "Player": 8, "Enemy": 9}})");
    make_engine(assets_.root());
  }
  // Replaces the whole engine. Objects, handles and pointers from the world before it must not be
  // used afterwards.
  void reload() { make_engine(assets_.root()); }
  const std::vector<engine::ContentError>& errors() { return world().content().errors(); }
  TempAssets assets_;
};

// The references use the different ways to name an object: a path from the object that holds the
// component, an id after "#", a path from the scene's top after "/", the object itself with ".",
// and parents with "..". Several point to objects further down in the file, so they can be
// resolved only once the whole scene has been built.
TEST_F(ContentLoaderTest, SceneBuildsObjectsComponentsAndFieldsOfEveryKind) {
  const bool ok = world().add_scene_from_json(R"({
    "objects": [
      { "name": "Fighter", "id": "fighter", "tag": "Player", "layer": "Player",
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [
          { "type": "Probe", "fields": {
              "label": "brain", "number": 7, "speed": 2.5, "flag": true, "offset": [0, 1, 0],
              "target": { "ref": "Model/Hand" }, "partner": { "ref": "#hand" },
              "targets": [ { "ref": "/Crate" }, { "ref": "." }, null ], "numbers": [1, 2, 3] } },
          { "type": "RecordHolder", "enabled": false, "fields": {
              "records": [ { "name": "jab", "damage": 5, "owner": { "ref": "Model" } } ],
              "mood": "Angry", "tint": "#ff8000", "mask": ["Player", "Enemy"],
              "facing": { "x": 0, "y": 0, "z": 0, "w": 1 } } }
        ],
        "children": [
          { "name": "Model", "children": [
              { "name": "Hand", "id": "hand", "components": [
                  { "type": "Probe", "fields": { "label": "hand", "target": { "ref": "../.." } } } ] } ] } ] },
      { "name": "Crate", "active": false }
    ]
  })");
  ASSERT_TRUE(ok) << (errors().empty() ? "" : errors()[0].to_string());
  engine::SceneObject* fighter = world().find_with_tag("Player");
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->name(), "Fighter");
  // The file says "Player", and the layer table of the fixture turns that into 8.
  EXPECT_EQ(fighter->layer(), 8);
  EXPECT_FLOAT_EQ(fighter->position().z, 3);
  // A turn of 90 degrees about y takes the default forward from +z to +x.
  EXPECT_NEAR(fighter->forward().x, 1, 1e-5);
  EXPECT_FLOAT_EQ(fighter->local_scale().y, 2);

  engine::SceneObject* hand = fighter->find_child("Model/Hand");
  ASSERT_NE(hand, nullptr);
  auto* brain = fighter->get_component<Probe>();
  EXPECT_EQ(brain->label, "brain");
  EXPECT_EQ(brain->number, 7);
  EXPECT_FLOAT_EQ(brain->speed, 2.5f);
  EXPECT_TRUE(brain->flag);
  EXPECT_EQ(brain->target.get(), hand);
  // The reference names an object, but the field holds a Probe, so the loader takes the Probe
  // found on that object.
  EXPECT_EQ(brain->partner.get(), hand->get_component<Probe>());
  // A null in the list keeps its place as an empty reference, so the size is 3 and the later
  // indices do not shift.
  ASSERT_EQ(brain->targets.size(), 3u);
  EXPECT_EQ(brain->targets[0].get()->name(), "Crate") << "inactive objects can be referenced";
  EXPECT_EQ(brain->targets[1].get(), fighter);
  EXPECT_FALSE(brain->targets[2]);
  EXPECT_THAT(brain->numbers, ::testing::ElementsAre(1, 2, 3));
  // Two steps up from Hand pass Model and arrive at Fighter.
  EXPECT_EQ(hand->get_component<Probe>()->target.get(), fighter);

  auto* holder = fighter->get_component<RecordHolder>();
  EXPECT_FALSE(holder->enabled());
  ASSERT_EQ(holder->records.size(), 1u);
  EXPECT_EQ(holder->records[0].name, "jab");
  EXPECT_EQ(holder->records[0].owner.get(), fighter->find_child("Model"));
  EXPECT_EQ(holder->mood, testing_support::ProbeMood::kAngry);
  // The green part of "#ff8000" is hex 80, which is 128 of 255, or about 0.502.
  EXPECT_NEAR(holder->tint.g, 128 / 255.0f, 1e-6);
  // Names in a mask set the bits of their layers, here 8 and 9. Bit 0, the Default layer, must
  // stay clear.
  EXPECT_TRUE(holder->mask.contains(8) && holder->mask.contains(9) && !holder->mask.contains(0));
  // The line starts with "brain", so the label from the file was already in place when awake ran.
  EXPECT_EQ(journal().count("brain:awake"), 1)
      << "loaded objects come alive once references resolve";
}

// The scene text is spliced into an object list, so it may hold one object or several separated by
// commas. The pointer is the path to the faulty value inside the complete file.
struct BadContentCase {
  const char* name;
  const char* scene;
  const char* pointer;
  const char* reason;
};

class BadContent : public ContentLoaderTest,
                   public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(BadContent, IsReportedWithFilePointerAndReasonAndTheRestStillLoads) {
  const BadContentCase& c = GetParam();
  // Every case sits beside a good object that must still load.
  const std::string scene = std::string(R"({"objects": [{"name": "Good"}, )") + c.scene + "]}";
  // The return value is false as soon as something was wrong, even though the good object has been
  // built. The good object is number 0, which is why the pointers in the table begin with
  // /objects/1.
  EXPECT_FALSE(world().add_scene_from_json(scene, "streets/bad.json"));
  ASSERT_FALSE(errors().empty());
  // Compares the first error alone, so a case may cause further ones without failing.
  const engine::ContentError& e = errors().front();
  EXPECT_EQ(e.file, "streets/bad.json");
  EXPECT_EQ(e.pointer, c.pointer);
  EXPECT_THAT(e.reason, ::testing::HasSubstr(c.reason));
  EXPECT_NE(world().find("Good"), nullptr);
  EXPECT_TRUE(log().contains(std::string("streets/bad.json:") + c.pointer));
}

// Pointers go down to the exact element: in the list [1, 2.5] the error is at /numbers/1, because
// the first element is fine. The duplicate id is the one case with two objects, and the second of
// them, at /objects/2, is blamed. For a wrong enum name the reason lists the names that would be
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContent,
    ::testing::Values(
        BadContentCase{"UnknownComponent", R"({"name": "X", "components": [{"type": "Nope"}]})",
                       "/objects/1/components/0/type", "unknown component 'Nope'"},
        BadContentCase{"UnknownField",
                       R"({"components": [{"type": "Probe", "fields": {"numbr": 3}}]})",
                       "/objects/1/components/0/fields/numbr", "unknown field 'numbr' of Probe"},
        BadContentCase{"WrongType",
                       R"({"components": [{"type": "Probe", "fields": {"number": "three"}}]})",
                       "/objects/1/components/0/fields/number", "expected an integer"},
        BadContentCase{"WrongTypeInList",
                       R"({"components": [{"type": "Probe", "fields": {"numbers": [1, 2.5]}}]})",
                       "/objects/1/components/0/fields/numbers/1", "expected an integer"},
        BadContentCase{
            "DanglingReference",
            R"({"components": [{"type": "Probe", "fields": {"target": {"ref": "Nowhere"}}}]})",
            "/objects/1/components/0/fields/target", "dangling reference 'Nowhere'"},
        BadContentCase{
            "ReferenceWithoutComponent",
            R"({"components": [{"type": "Probe", "fields": {"partner": {"ref": "/Good"}}}]})",
            "/objects/1/components/0/fields/partner", "object 'Good' has no Probe"},
        BadContentCase{"UnknownLayer", R"({"layer": "Lava"})", "/objects/1/layer", "unknown layer"},
        BadContentCase{"UnknownObjectKey", R"({"nmae": "typo"})", "/objects/1/nmae",
                       "unknown key 'nmae'"},
        BadContentCase{"UnknownTemplate", R"({"template": "ghost"})", "/objects/1/template",
                       "unknown template 'ghost'"},
        BadContentCase{
            "BadEnumName",
            R"({"components": [{"type": "RecordHolder", "fields": {"mood": "Sleepy"}}]})",
            "/objects/1/components/0/fields/mood", "expected one of ProbeMood (Calm, Angry)"},
        BadContentCase{
            "StructField",
            R"({"components": [{"type": "RecordHolder", "fields": {"records": [{"dmg": 1}]}}]})",
            "/objects/1/components/0/fields/records/0/dmg", "unknown field 'dmg' of ProbeRecord"},
        BadContentCase{"BadColour",
                       R"({"components": [{"type": "RecordHolder", "fields": {"tint": "#12"}}]})",
                       "/objects/1/components/0/fields/tint", "expected a colour"},
        BadContentCase{"DuplicateId", R"({"id": "a"}, {"id": "a"})", "/objects/2/id",
                       "id 'a' is used twice"}),
    testing_support::NameCase());

// A syntax error has no place inside the document, so the pointer is just "/". The object X stands
// complete before the break, but nothing is built from a text that does not parse, and the count
// stays at 1.
TEST_F(ContentLoaderTest, MalformedJsonIsAnErrorAndLeavesTheWorldAsItWas) {
  world().create_object("Before");
  EXPECT_FALSE(world().add_scene_from_json(R"({"objects": [ {"name": "X"}, )", "broken.json"));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_THAT(errors()[0].to_string(), ::testing::StartsWith("broken.json:/: invalid JSON"));
  EXPECT_EQ(world().object_count(), 1u);
  // This text is valid JSON but of the wrong shape. Its error is at index 0 again, which shows
  // that a new load starts with an empty list.
  EXPECT_FALSE(world().add_scene_from_json(R"([1, 2])", "array.json"));
  EXPECT_THAT(errors()[0].reason, ::testing::HasSubstr("expected a JSON object"));
}

// The template lies in a subfolder and is still addressed by its bare file name. The scene uses it
// three times: changed, unchanged, and as the value of a field.
TEST_F(ContentLoaderTest, TemplatesAreCopiedWithTheirReferencesRemappedAndCanBeOverridden) {
  assets_.write("templates/units/brawler.json", R"({
    "root": { "name": "Brawler", "tag": "Enemy", "components": [
        { "type": "Probe", "fields": { "label": "brawler", "number": 3, "target": { "ref": "Fist" } } } ],
      "children": [ { "name": "Fist" } ] }
  })");
  // Boss lists a Probe with one field; the Probe from the template is to be updated by it, not
  // joined by a second one. The Spawner's field refers to the template itself and makes no copy in
  // the scene.
  assets_.write("scenes/street.json", R"({
    "objects": [
      { "template": "brawler", "name": "Boss", "position": [5, 0, 0],
        "components": [ { "type": "Probe", "fields": { "number": 99 } } ],
        "children": [ { "name": "Crown" } ] },
      { "template": "brawler" },
      { "name": "Spawner", "components": [
          { "type": "Probe", "fields": { "label": "spawner", "target": { "template": "brawler" } } } ] }
    ]
  })");
  reload();
  ASSERT_TRUE(world().load_scene("street"));
  EXPECT_TRUE(errors().empty());
  const auto enemies = world().find_all_with_tag("Enemy");
  ASSERT_EQ(enemies.size(), 2u) << "the template's prototype is not part of the scene";
  engine::SceneObject* boss = world().find("Boss");
  ASSERT_NE(boss, nullptr);
  auto* boss_probe = boss->get_component<Probe>();
  EXPECT_EQ(boss->components().size(), 1u) << "a component of an existing type is updated";
  EXPECT_EQ(boss_probe->number, 99);
  EXPECT_EQ(boss_probe->label, "brawler");
  // The template says "Fist" relative to its own root, and each copy must end up with its own
  // Fist. If the reference were copied as it is, both brawlers would point at the prototype's.
  EXPECT_EQ(boss_probe->target.get(), boss->find_child("Fist"));
  EXPECT_NE(boss->find_child("Crown"), nullptr);
  // The second brawler keeps the template's name, so it can be found by it.
  EXPECT_EQ(world().find("Brawler")->get_component<Probe>()->target.get(),
            world().find("Brawler")->find_child("Fist"));

  // Copies made at run time from the prototype a field points at.
  engine::SceneObject* proto = world().find("Spawner")->get_component<Probe>()->target.get();
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->is_prototype());
  // Copying a prototype gives an ordinary object: lookups see it, and the number of enemies goes
  // from 2 to 3. The prototype itself still does not count and keeps its own reference.
  engine::SceneObject* spawned = world().instantiate(*proto, {0, 0, 9}, engine::Quat::identity());
  EXPECT_EQ(spawned->get_component<Probe>()->target.get(), spawned->find_child("Fist"));
  EXPECT_EQ(world().find_all_with_tag("Enemy").size(), 3u);
  EXPECT_EQ(proto->get_component<Probe>()->target.get(), proto->find_child("Fist"));
}

// An object marked "survive" is carried over as it is, with the same handle and without
// on_destroy. The menu panel lacks the mark and is destroyed with its scene.
TEST_F(ContentLoaderTest, SurvivorsCrossASceneChangeAndEverythingElseIsReplaced) {
  assets_.write("scenes/menu.json", R"({"objects": [
      {"name": "game_data", "survive": true, "components": [{"type": "Probe", "fields": {"label": "data"}}]},
      {"name": "MenuPanel", "components": [{"type": "Probe", "fields": {"label": "panel"}}]}]})");
  assets_.write("scenes/level.json", R"({"objects": [{"name": "Street"}]})");
  reload();
  ASSERT_TRUE(world().load_scene("menu"));
  // Held as a handle, because it has to be asked after the scene change whether the object still
  // exists.
  engine::ObjectRef data = world().find("game_data")->ref();
  // 30 frames are 0.5 s. The time since the scene load must show that and start again from 0 with
  // the next scene.
  step(30);
  EXPECT_NEAR(world().time().time_since_scene_load(), 0.5, 1e-9);
  ASSERT_TRUE(world().load_scene("level"));
  EXPECT_EQ(world().active_scene_name(), "level");
  EXPECT_TRUE(data) << "the survivor is still there";
  EXPECT_EQ(journal().count("data:on_destroy"), 0);
  EXPECT_EQ(journal().count("panel:on_destroy"), 1);
  EXPECT_EQ(world().find("MenuPanel"), nullptr);
  EXPECT_NE(world().find("Street"), nullptr);
  EXPECT_NEAR(world().time().time_since_scene_load(), 0, 1e-9);
}

TEST_F(ContentLoaderTest, SceneChangeAskedForInsideAFrameHappensAtItsEnd) {
  // Asks for the new scene from inside its own update. The flag keeps it from asking again, should
  // update run another time.
  class Loader : public engine::Component {
   public:
    void update() override {
      if (asked) return;
      asked = true;
      engine().load_scene("level");
      still_here_after_asking = engine().find("Menu") != nullptr;
    }
    bool asked = false;
    bool still_here_after_asking = false;
  };
  assets_.write("scenes/level.json", R"({"objects": [{"name": "Street"}]})");
  reload();
  auto& loader = world().create_object("Menu").add_component<Loader>();
  // The component dies with its scene, so the plain reference above must not be used after the
  // step; the handle can still be asked.
  engine::Ref<Loader> ref(&loader);
  // Called outside a frame, load_scene takes effect at once, as the other tests show; called from
  // update it waits, and one step is enough for the old scene to go and the new one to stand.
  step(1);
  EXPECT_FALSE(ref);
  EXPECT_NE(world().find("Street"), nullptr);
}

TEST_F(ContentLoaderTest, UnknownSceneKeepsTheCurrentOne) {
  assets_.write("scenes/level.json", R"({"objects": [{"name": "Street"}]})");
  reload();
  ASSERT_TRUE(world().load_scene("level"));
  // The name is looked up before the current scene is touched, so a misspelt name costs a log line
  // and nothing else.
  EXPECT_FALSE(world().load_scene("levle"));
  EXPECT_EQ(world().active_scene_name(), "level");
  EXPECT_NE(world().find("Street"), nullptr);
  EXPECT_TRUE(log().contains("scene 'levle' not found"));
}

// A variant of a template: a child named like one of the copy's children edits that child (its
// components updated, its own children merged the same way) rather than adding a second one.
TEST_F(ContentLoaderTest, AChildNamedLikeOneOfTheCopysEditsIt) {
  assets_.write("templates/fighter.json", R"({
    "root": { "name": "Fighter", "children": [
      { "name": "Model", "components": [ { "type": "Probe", "fields": { "label": "red", "number": 1 } } ],
        "children": [ { "name": "Hand" } ] } ] }
  })");
  // This template is built on another one, and the scene then uses it in turn, so the edits have
  // to pass through two levels of copying. Names decide what happens to a child: Model and Hand
  // exist in the base and are edited, Ring and Cape do not and are added.
  assets_.write("templates/fighter_blue.json", R"({
    "root": { "template": "fighter", "name": "FighterBlue", "children": [
      { "name": "Model", "components": [ { "type": "Probe", "fields": { "label": "blue" } } ],
        "children": [ { "name": "Hand", "position": [1, 2, 3] }, { "name": "Ring" } ] },
      { "name": "Cape" } ] }
  })");
  assets_.write("scenes/street.json", R"({"objects": [ { "template": "fighter_blue" } ]})");
  reload();
  ASSERT_TRUE(world().load_scene("street"));
  EXPECT_TRUE(errors().empty());
  engine::SceneObject* fighter = world().find("FighterBlue");
  ASSERT_NE(fighter, nullptr);
  ASSERT_EQ(fighter->child_count(), 2) << "Model edited, Cape added";
  engine::SceneObject* model = fighter->find_child("Model");
  ASSERT_NE(model, nullptr);
  // The Probe on Model gets the new label and keeps the base's number 1, since fields are merged
  // one at a time.
  EXPECT_EQ(model->get_component<Probe>()->label, "blue");
  EXPECT_EQ(model->get_component<Probe>()->number, 1) << "fields not named keep the template's";
  // Hand and Ring: the same rule holds one level deeper. Hand was edited in place and took the
  // position (1, 2, 3), so its y is 2.
  ASSERT_EQ(model->child_count(), 2);
  EXPECT_EQ(model->find_child("Hand")->local_position().y, 2);
  EXPECT_NE(model->find_child("Ring"), nullptr);
}

// A scene file that is no scene (cut short, or of another shape) is refused before anything is
// torn down, at once or at the end of a frame; one with a bad part plays without that part.
TEST_F(ContentLoaderTest, ABrokenSceneFileKeepsTheCurrentSceneAndSaysWhere) {
  // The last column is a part of the log line expected for that text. The last row has a misspelt
  // key, so the file parses and is an object but still holds no scene.
  const struct {
    const char* name;
    const char* text;
    const char* says;
  } cases[] = {
      {"truncated", R"({"objects": [{"name": "Street", "compo)", "broken.json:/: invalid JSON"},
      {"empty", "", "broken.json:/: invalid JSON"},
      {"a_list", R"([{"name": "Street"}])", "expected a JSON object at the top"},
      {"no_objects", R"({"object": []})",
       "broken.json:/objects: a scene needs an \"objects\" array"},
  };
  assets_.write("scenes/level.json", R"({"objects": [{"name": "Street"}]})");
  // Each round replaces broken.json, starts a new engine and loads the good scene first, so there
  // is something to lose.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets_.write("scenes/broken.json", c.text);
    reload();
    ASSERT_TRUE(world().load_scene("level"));
    // Clears what the loading so far has logged, so that the messages found below come from the
    // broken scene.
    log().clear();
    // Three things are checked after the refusal: the name of the scene, an object from it, and
    // log lines that say where the file is broken and which scene stays.
    EXPECT_FALSE(world().load_scene("broken"));
    EXPECT_EQ(world().active_scene_name(), "level");
    EXPECT_NE(world().find("Street"), nullptr);
    EXPECT_TRUE(log().contains(c.says)) << c.says;
    EXPECT_TRUE(log().contains("scene 'broken' cannot be loaded"));
    EXPECT_TRUE(log().contains("keeping 'level'"));
  }
}

// A good scene asked for inside a frame is exchanged at the frame's end, but a file that is no
// scene must be refused in the call itself, so that the caller can react to the return value.
TEST_F(ContentLoaderTest, ABrokenSceneAskedForInsideAFrameIsRefusedAtOnce) {
  class Loader : public engine::Component {
   public:
    void update() override {
      if (asked) return;
      asked = true;
      accepted = engine().load_scene("broken");
    }
    bool asked = false;
    // Starts as true, so the check below can pass only if update really ran and got false back.
    bool accepted = true;
  };
  assets_.write("scenes/level.json", R"({"objects": [{"name": "Street"}]})");
  assets_.write("scenes/broken.json", R"({"objects": [)");
  reload();
  ASSERT_TRUE(world().load_scene("level"));
  auto& loader = world().find("Street")->add_component<Loader>();
  // The second frame makes sure that no exchange is still waiting from the first. Street stays,
  // and with it the loader, so the reference to it remains valid.
  step(2);
  EXPECT_FALSE(loader.accepted) << "the caller learns it at once";
  EXPECT_EQ(world().active_scene_name(), "level");
  EXPECT_NE(world().find("Street"), nullptr);
}

TEST_F(ContentLoaderTest, ASceneWithABadPartLoadsTheRest) {
  assets_.write("scenes/level.json",
                R"({"objects": [{"name": "Street"}, {"name": "Odd", "colour": 3}]})");
  reload();
  // load_scene reports true although a part was bad: the scene as a whole was put in place.
  // add_scene_from_json answers false in such a case, as the BadContent tests expect. The bad key
  // shows in the log with its place.
  EXPECT_TRUE(world().load_scene("level"));
  EXPECT_NE(world().find("Street"), nullptr);
  EXPECT_TRUE(log().contains("level.json:/objects/1/colour: unknown key 'colour'"));
}

// Building the template would need the template again, without end. The inner use is refused and
// logged, and the outer one still yields a prototype.
TEST_F(ContentLoaderTest, TemplateThatIncludesItselfIsRefused) {
  assets_.write("templates/loop.json", R"({"root": {"children": [{"template": "loop"}]}})");
  reload();
  EXPECT_NE(world().template_prototype("loop"), nullptr);
  EXPECT_TRUE(log().contains("template 'loop' includes itself"));
}

TEST_F(ContentLoaderTest, OptionalValuesAreNoneUntilGivenAndFollowTheirCopies) {
  // The optional record holds a reference to the template's own Hand, so the copies below also
  // show what becomes of references inside an optional value.
  assets_.write("templates/armed.json", R"({
    "root": { "name": "Armed", "components": [
        { "type": "RecordHolder", "fields": {
            "spare": { "name": "knife", "damage": 8, "owner": { "ref": "Hand" } } } } ],
      "children": [ { "name": "Hand" } ] }
  })");
  // The objects cover the cases: a field never mentioned, a template's value with one part
  // changed, and a template's value removed with null.
  assets_.write("scenes/street.json", R"({
    "objects": [
      { "name": "Bare", "components": [ { "type": "RecordHolder" } ] },
      { "template": "armed", "name": "Sharper",
        "components": [ { "type": "RecordHolder", "fields": { "spare": { "damage": 12 } } } ] },
      { "template": "armed", "name": "Disarmed",
        "components": [ { "type": "RecordHolder", "fields": { "spare": null } } ] }
    ]
  })");
  reload();
  ASSERT_TRUE(world().load_scene("street"));
  EXPECT_TRUE(errors().empty()) << errors()[0].to_string();
  EXPECT_FALSE(world().find("Bare")->get_component<RecordHolder>()->spare.has_value());
  EXPECT_FALSE(world().find("Disarmed")->get_component<RecordHolder>()->spare.has_value());

  engine::SceneObject* sharper = world().find("Sharper");
  const auto& spare = sharper->get_component<RecordHolder>()->spare;
  // Stops the test here if the value is missing, because the lines below reach into it.
  ASSERT_TRUE(spare.has_value());
  EXPECT_EQ(spare->name, "knife") << "a scene changes one field of the template's value";
  // The template gave 8 and the scene 12; the name and the owner, which the scene does not
  // mention, come from the template.
  EXPECT_FLOAT_EQ(spare->damage, 12);
  EXPECT_EQ(spare->owner.get(), sharper->find_child("Hand")) << "references inside follow the copy";

  // Copies a copy at run time. The owner inside the optional record must move on to the newest
  // Hand and not stay with Sharper's.
  engine::SceneObject* copy = world().instantiate(*sharper, {0, 0, 0}, engine::Quat::identity());
  EXPECT_EQ(copy->get_component<RecordHolder>()->spare->owner.get(), copy->find_child("Hand"));

  // A plain number cannot fill a record. The error points at the field as a whole, and the
  // component is still created.
  EXPECT_FALSE(world().add_scene_from_json(
      R"({"objects": [{"components": [{"type": "RecordHolder", "fields": {"spare": 3}}]}]})"));
  ASSERT_FALSE(errors().empty());
  EXPECT_EQ(errors()[0].pointer, "/objects/0/components/0/fields/spare");
  // The object from the faulty scene was made last, so its holder is taken from the end of the
  // list.
  const auto holders = world().find_objects_of_type<RecordHolder>();
  EXPECT_FALSE(holders.back()->spare.has_value()) << "a value that cannot be read is none";
}

}  // namespace
