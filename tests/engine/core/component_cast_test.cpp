// Lookups by type keep what dynamic_cast answers once they remember the answer per type:
// interfaces that sit at an offset inside the component, subclasses of a registered type that
// were never registered themselves, and the second and later instances of each.

#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "support/world_fixture.h"

namespace {

class Talker {
 public:
  virtual ~Talker() = default;
  virtual int talk() const = 0;
};

class Walker : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CastTestWalker";
  static void bind(engine::TypeBuilder<Walker>&) {}
  int steps = 1;
};

// The interface comes second, so it sits at an offset inside the object.
class TalkingWalker : public Walker, public Talker {
 public:
  static constexpr std::string_view kTypeName = "CastTestTalkingWalker";
  using RegisteredBase = Walker;
  static void bind(engine::TypeBuilder<TalkingWalker>&) {}
  int talk() const override { return words; }
  int words = 7;
};

// Never registered: its instances carry no type number of their own.
class QuietWalker : public TalkingWalker {
 public:
  int talk() const override { return 0; }
};

class Sitter : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CastTestSitter";
  static void bind(engine::TypeBuilder<Sitter>&) {}
};

class ComponentCast : public testing_support::WorldTest {
 protected:
  ComponentCast() {
    auto& registry = engine::TypeRegistry::global();
    registry.add<Walker>();
    registry.add<TalkingWalker>();
    registry.add<Sitter>();
  }
};

TEST_F(ComponentCast, LookupsAnswerAsDynamicCastForEveryInstance) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    engine::SceneObject& o = world().create_object("unit");
    auto& sitter = o.add_component<Sitter>();
    auto& talking = o.add_component<TalkingWalker>();
    talking.words = 10 + round;
    EXPECT_EQ(o.get_component<Walker>(), &talking);
    EXPECT_EQ(o.get_component<TalkingWalker>(), &talking);
    ASSERT_EQ(o.get_component<Talker>(), static_cast<Talker*>(&talking));
    EXPECT_EQ(o.get_component<Talker>()->talk(), 10 + round);
    EXPECT_EQ(o.get_component<Sitter>(), &sitter);
    EXPECT_EQ(o.get_components<Talker>().size(), 1u);

    engine::SceneObject& q = world().create_object("quiet", &o);
    auto& quiet = q.add_component<QuietWalker>();
    EXPECT_EQ(q.get_component<QuietWalker>(), &quiet);
    ASSERT_EQ(q.get_component<Talker>(), static_cast<Talker*>(&quiet));
    EXPECT_EQ(q.get_component<Talker>()->talk(), 0);
    EXPECT_EQ(q.get_component<Sitter>(), nullptr);
    EXPECT_EQ(o.get_components_in_children<Talker>().size(), 2u);
    EXPECT_EQ(q.get_component_in_parent<Sitter>(), &sitter);
  }
}

TEST_F(ComponentCast, AComponentAddedByNameIsFoundByItsTypeAndItsInterfaces) {
  engine::SceneObject& o = world().create_object("unit");
  engine::Component* added = o.add_component("CastTestTalkingWalker");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(o.get_component<TalkingWalker>(), added);
  ASSERT_NE(o.get_component<Talker>(), nullptr);
  EXPECT_EQ(o.get_component<Talker>()->talk(), 7);
  EXPECT_EQ(o.get_component<Sitter>(), nullptr);
}

}  // namespace
