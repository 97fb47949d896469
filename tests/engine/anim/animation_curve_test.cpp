// Authored curves: Hermite segments, wrap modes, and reading one as a component field.

#include "engine/anim/animation_curve.h"

#include "engine/anim/anim_fixture.h"
#include "engine/core/engine.h"
#include "engine/data/content_loader.h"

namespace anim_test {
namespace {

using engine::AnimationCurve;
using engine::CurveWrap;

// (0, 0) leaving with slope 2, (2, 4) arriving flat.
AnimationCurve rising() {
  // A key reads time, value, in tangent, out tangent. The shape is lopsided on purpose: 1.1875 at
  // 0.5 but 3.5625 at 1.5, so a time folded the wrong way gives a different value.
  return AnimationCurve({{0, 0, 0, 2}, {2, 4, 0, 0}});
}

TEST(AnimCurveTest, SegmentsFollowTheHermiteBasis) {
  // Hand-computed: v = h00*v0 + h10*dt*m0 + h01*v1 + h11*dt*m1 with s = t / 2, dt = 2.
  struct Case {
    float t, expected;
  };
  // The first value and the last tangent are zero, so only the h10 and h01 terms remain. At s =
  // 0.25 that is 0.5625 + 0.625 = 1.1875.
  const Case cases[] = {
      {0.0f, 0.0f},    {0.5f, 1.1875f},  // s = 0.25: 0.140625*2*2 + 0.15625*4
      {1.0f, 2.5f},                      // s = 0.5:  0.125*2*2 + 0.5*4
      {1.5f, 3.5625f},                   // s = 0.75: 0.046875*2*2 + 0.84375*4
      {2.0f, 4.0f},
  };
  const AnimationCurve curve = rising();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(curve.evaluate(c.t), c.expected, 1e-5f);
  }
}

TEST(AnimCurveTest, TheInTangentShapesTheArrival) {
  // Flat start, arriving with slope -4 at (1, 1): s = 0.5 gives 0.5 - 0.125*(-4) = 1.0.
  const AnimationCurve curve({{0, 0, 0, 0}, {1, 1, -4, 0}});
  EXPECT_NEAR(curve.evaluate(0.5f), 1.0f, 1e-6f);
  // Three keys: the middle key's tangents are used on each side.
  const AnimationCurve three({{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 0, 0, 0}});
  // The middle key adds -0.125 before it and +0.125 after it, so the two sides of a symmetric hill
  // come out as 0.375 and 0.625.
  EXPECT_NEAR(three.evaluate(0.5f), 0.5f - 0.125f, 1e-6f);  // h01 + h11*1
  EXPECT_NEAR(three.evaluate(1.5f), 0.5f + 0.125f, 1e-6f);  // h00 + h10*1
}

TEST(AnimCurveTest, WrapModesFoldTimesOutsideTheKeys) {
  struct Case {
    CurveWrap pre, post;
    float t, expected;
  };
  // The keys span 2, so a loop repeats every 2 and a ping-pong every 4. For 3.5 that gives 4 - 3.5
  // = 0.5 on the way back, where a plain loop would land on 1.5 and give 3.5625.
  const Case cases[] = {
      {CurveWrap::kClamp, CurveWrap::kClamp, -1.0f, 0.0f},
      {CurveWrap::kClamp, CurveWrap::kClamp, 5.0f, 4.0f},
      {CurveWrap::kClamp, CurveWrap::kLoop, 2.5f, 1.1875f},       // 0.5
      {CurveWrap::kClamp, CurveWrap::kLoop, 5.0f, 2.5f},          // 1.0
      {CurveWrap::kClamp, CurveWrap::kPingPong, 3.5f, 1.1875f},   // back down to 0.5
      {CurveWrap::kClamp, CurveWrap::kPingPong, 4.5f, 1.1875f},   // up again at 0.5
      {CurveWrap::kLoop, CurveWrap::kClamp, -1.5f, 1.1875f},      // 0.5
      {CurveWrap::kPingPong, CurveWrap::kClamp, -0.5f, 1.1875f},  // mirrored to 0.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    AnimationCurve curve = rising();
    curve.pre_wrap = c.pre;
    curve.post_wrap = c.post;
    EXPECT_NEAR(curve.evaluate(c.t), c.expected, 1e-5f);
  }
}

TEST(AnimCurveTest, DegenerateCurvesGiveSafeValues) {
  // No keys means 0, and a single key holds its value at every time.
  EXPECT_EQ(AnimationCurve().evaluate(3), 0.0f);
  EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).evaluate(-4), 7.0f);
  // Keys out of order evaluate as if sorted.
  const AnimationCurve shuffled({{2, 4, 0, 0}, {0, 0, 0, 2}});
  EXPECT_NEAR(shuffled.evaluate(1.0f), 2.5f, 1e-5f);
  EXPECT_EQ(shuffled.start_time(), 0.0f);
  EXPECT_EQ(shuffled.end_time(), 2.0f);
  // Two keys at one time, and a time that is not a number.
  const AnimationCurve step_curve({{1, 2, 0, 0}, {1, 3, 0, 0}});
  EXPECT_EQ(step_curve.evaluate(0.5f), 2.0f);
  EXPECT_EQ(step_curve.evaluate(1.5f), 3.0f);
  // Comparisons with NaN are false, so it can slip past range checks. The test fixes only that the
  // result is a number, not which one.
  EXPECT_FALSE(std::isnan(rising().evaluate(std::nanf(""))));
  AnimationCurve looped = rising();
  looped.post_wrap = CurveWrap::kLoop;
  // 1000001 is exact as a float and folds to 1, since a million is a whole number of periods of 2.
  EXPECT_NEAR(looped.evaluate(1e6f + 1.0f), looped.evaluate(1.0f), 1e-2f);
  EXPECT_NEAR(AnimationCurve::linear(0, 1, 2, 3).evaluate(0.5f), 1.5f, 1e-6f);
}

// A component that holds curves, as a camera shake does.
class CurveHolder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AnimCurveHolder";
  static void bind(engine::TypeBuilder<CurveHolder>& type) {
    // These strings are the keys that the scene JSON below uses under "fields".
    type.field("shake", &CurveHolder::shake).field("axes", &CurveHolder::axes);
  }
  AnimationCurve shake;
  std::vector<AnimationCurve> axes;
};

class AnimCurveFieldTest : public AnimTest {
 protected:
  // The type has to be registered before a scene names it, which the constructor ensures for each
  // test here.
  AnimCurveFieldTest() { engine::TypeRegistry::global().add<CurveHolder>(); }
};

TEST_F(AnimCurveFieldTest, AComponentReadsACurveFieldFromContent) {
  // The same curve as rising(), with its zero tangents left out. The value 2.5 at 1.0 holds only
  // if a missing tangent reads as 0.
  ASSERT_TRUE(world().add_scene_from_json(R"({ "objects": [ { "name": "Camera", "components": [
      { "type": "AnimCurveHolder", "fields": {
          "shake": { "keys": [ { "time": 0, "value": 0, "out_tangent": 2 },
                               { "time": 2, "value": 4 } ],
                     "post_wrap": "ping_pong" },
          "axes": [ { "keys": [ { "time": 0, "value": 1 } ] } ] } } ] } ] })"));
  EXPECT_TRUE(world().content().errors().empty());
  auto* holder = world().find("Camera")->get_component<CurveHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_NEAR(holder->shake.evaluate(1.0f), 2.5f, 1e-5f);
  EXPECT_NEAR(holder->shake.evaluate(3.5f), 1.1875f, 1e-5f);
  ASSERT_EQ(holder->axes.size(), 1u);
  EXPECT_EQ(holder->axes[0].evaluate(9), 1.0f);
}

TEST_F(AnimCurveFieldTest, ABadCurveFieldIsReportedWhereItIs) {
  // Two mistakes in one curve, both expected in the report: reading goes on after the bad key time
  // and still checks the wrap mode.
  world().add_scene_from_json(R"({ "objects": [ { "name": "Camera", "components": [
      { "type": "AnimCurveHolder", "fields": {
          "shake": { "keys": [ { "time": "soon", "value": 0 } ], "post_wrap": "bounce" } } } ] } ] })",
                              "camera.json");
  const auto& errors = world().content().errors();
  // An assert, because the entries are indexed right below. Their order follows the reading, keys
  // first and then the wrap mode.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].file, "camera.json");
  EXPECT_EQ(errors[0].pointer, "/objects/0/components/0/fields/shake/keys/0/time");
  EXPECT_EQ(errors[1].pointer, "/objects/0/components/0/fields/shake/post_wrap");
  // The message has to list the accepted names, so that whoever wrote the content can correct it
  // from the report alone.
  EXPECT_NE(errors[1].reason.find("clamp, loop, ping_pong"), std::string::npos);
}

}  // namespace
}  // namespace anim_test
