// The executable's command line.

#include "app/command_line.h"
#include "support/case_names.h"

#include <gmock/gmock.h>

#include "progress/game_data.h"

namespace {

using app::parse_command_line;

// Gives many options in one line, so that a value taken by the wrong option would show. An empty
// `error` means that the line was accepted.
TEST(CommandLineTest, ReadsEveryOption) {
  const auto r =
      parse_command_line({"--headless", "--scene", "sandbox", "--frames", "120", "--seed", "42",
                          "--data-dir", "/tmp/d", "--screenshot", "shot.png", "--dev"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "sandbox");
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.data_dir, "/tmp/d");
  EXPECT_EQ(r.options.screenshot, "shot.png");
  EXPECT_TRUE(r.options.development);
  // `--seconds` cannot be in this line, because it is refused together with `--frames`; it has to
  // come back unset, not as zero.
  EXPECT_FALSE(r.options.seconds);
  EXPECT_FALSE(r.options.level) << "no level asked for: the level scene plays its default";
}

// Takes the upper bound from the game data. The error table below spells the same bound out as 21,
// so a change of the level count has to change those rows too.
TEST(CommandLineTest, TheLastLevelIsTheGamesOwn) {
  const auto r = parse_command_line({"--level", std::to_string(game::game_data::kLevelCount)});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.options.level, game::game_data::kLevelCount);
}

// The scene is named by text and the level by number, so "1" stays a string while "7" becomes 7.
TEST(CommandLineTest, ReadsTheLevelToPlay) {
  const auto r = parse_command_line({"--scene", "1", "--level", "7"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.scene, "1");
  EXPECT_EQ(r.options.level, 7);
}

// Width comes before height: 720x1280 is a portrait window. Unequal sides make the test notice a
// swap.
TEST(CommandLineTest, ReadsTheWindowSize) {
  const auto r = parse_command_line({"--window", "720x1280"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.window_width, 720);
  EXPECT_EQ(r.options.window_height, 1280);
  EXPECT_FALSE(parse_command_line({}).options.window_width) << "no size: the default window";
}

// A command line that must be refused, with a part of the message it must give.
struct BadLine {
  std::vector<std::string> args;
  const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

// Looks for a part of the message only, so a row may check just the end, such as "not '1280x'",
// where the full sentence is not the point.
TEST_P(CommandLineErrors, SayWhatIsWrong) {
  EXPECT_THAT(parse_command_line(GetParam().args).error, ::testing::HasSubstr(GetParam().error));
}

// The rows sit at the edges of each rule: levels 0 and 22 lie just outside 1 to 21, and
// 99999999999 does not fit a 32-bit int yet must give the same range message. "1s" starts with a
// number but has a tail, and "nan" and "inf" are values a floating-point parser may accept, though
// they are not finite.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadLine{{"--frames"}, "--frames needs a value"},
        BadLine{{"--frames", "ten"}, "--frames needs a whole number"},
        BadLine{{"--frames", "-3"}, "--frames needs a whole number"},
        BadLine{{"--seconds", "1s"}, "--seconds needs a finite number"},
        BadLine{{"--seed", "x"}, "--seed needs a whole number"},
        BadLine{{"--fly"}, "unknown option '--fly'"}, BadLine{{"--level"}, "--level needs a value"},
        BadLine{{"--level", "two"}, "--level needs a level number from 1"},
        BadLine{{"--level", "0"}, "--level needs a level number from 1 to 21, not '0'"},
        BadLine{{"--level", "22"}, "from 1 to 21, not '22'"},
        BadLine{{"--level", "2147483647"}, "from 1 to 21, not '2147483647'"},
        BadLine{{"--level", "99999999999"}, "from 1 to 21, not '99999999999'"},
        BadLine{{"--seconds", "nan"}, "--seconds needs a finite number"},
        BadLine{{"--seconds", "inf"}, "--seconds needs a finite number"},
        BadLine{{"--seconds", "infinity"}, "--seconds needs a finite number"},
        BadLine{{"--level", "-2"}, "--level needs a level number from 1"},
        BadLine{{"--frames", "1", "--seconds", "1"}, "cannot be used together"},
        BadLine{{"--window", "1280"}, "--window needs a size WIDTHxHEIGHT"},
        BadLine{{"--window", "1280x"}, "not '1280x'"}, BadLine{{"--window", "x720"}, "not 'x720'"},
        BadLine{{"--window", "10x720"}, "from 200 to 16384 pixels a side"},
        BadLine{{"--window", "1280x-720"}, "not '1280x-720'"},
        BadLine{{"--window", "99999x720"}, "not '99999x720'"}),
    [](const ::testing::TestParamInfo<BadLine>& case_info) {
      // Named after the command line itself: "--frames -3" is FramesMinus3.
      std::string line;
      // GoogleTest needs a unique name for each row, so the whole line goes into it; the option
      // alone would give all the `--level` rows one name.
      for (const std::string& arg : case_info.param.args)
        line += arg + " ";
      return testing_support::CaseName(line);
    });

}  // namespace

// Apart from the table, whose case names cannot tell "-inf" from "inf".
TEST(CommandLineTest, MinusInfinityIsNoNumberOfSeconds) {
  // The minus sign must not get an infinite value past the check for a finite number.
  EXPECT_THAT(parse_command_line({"--seconds", "-inf"}).error,
              ::testing::HasSubstr("--seconds needs a finite number"));
}

// The last two lines cover the other side: `--report` without a file name is an error, and an
// empty command line leaves the bot off.
TEST(CommandLineTest, ReadsTheBotTheReportAndTheRecording) {
  const auto r = parse_command_line(
      {"--headless", "--bot", "--seed", "9", "--report", "r.json", "--record", "in.json"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.bot);
  EXPECT_EQ(r.options.report, "r.json");
  EXPECT_EQ(r.options.record, "in.json");
  EXPECT_EQ(parse_command_line({"--report"}).error, "--report needs a value");
  EXPECT_FALSE(parse_command_line({}).options.bot);
}

// Asks for fixed steps without `--headless`, and checks that `--bot` alone does not switch them
// on. The usage text has to list the option as well.
TEST(CommandLineTest, AWindowedRunCanStepItsClockAsAHeadlessOne) {
  EXPECT_TRUE(
      parse_command_line({"--fixed-steps", "--bot", "--seconds", "75"}).options.fixed_steps);
  EXPECT_FALSE(parse_command_line({"--bot"}).options.fixed_steps);
  EXPECT_THAT(app::usage_text(), ::testing::HasSubstr("--fixed-steps"));
}
