// Replays the fuzz targets' checked-in inputs (seeds and the inputs of crashes found and fixed)
// in every test run, so that a fixed crash stays fixed without a fuzz build.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/asset_library.h"
#include "engine/data/content_loader.h"
#include "engine/platform/xml_document.h"
#include "support/world_fixture.h"

namespace {

std::vector<std::filesystem::path> corpus(const std::string& target) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(SB_FUZZ_CORPUS_DIR) / target)) {
    files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting makes each run replay the inputs in the
  // same sequence.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PlatformFuzzCorpus, XmlInputsParseOrSayWhyNot) {
  const auto files = corpus("xml_reader");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const engine::XmlParseResult doc = engine::load_xml_file(file);
    // Either outcome is fine for a fuzz input, but a failed parse must carry an error message.
    EXPECT_TRUE(doc || !doc.error.empty());
  }
  // One known document has to parse; otherwise a reader that rejected everything with a message
  // would pass the loop above.
  EXPECT_TRUE(
      engine::load_xml_file(std::filesystem::path(SB_FUZZ_CORPUS_DIR) / "xml_reader/language.xml"));
}

class PlatformFuzzCorpusScenes : public testing_support::WorldTest {};

TEST_F(PlatformFuzzCorpusScenes, SceneInputsLoadOrReportAndTheEngineRunsOn) {
  const auto files = corpus("scene_loader");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    // A new engine per input keeps errors() limited to this file, which the comparison below
    // relies on.
    make_engine({});
    const auto text = engine::read_file_text(file);
    ASSERT_TRUE(text);
    const bool loaded = world().content().load_scene_text(*text, file.filename().string());
    // Success and an empty error list must go together: a load that fails silently, or succeeds
    // with errors, fails here.
    EXPECT_EQ(loaded, world().content().errors().empty());
    // Steps the world even after a failed load, since whatever was left behind must not break the
    // engine.
    step(2);
  }
}

TEST_F(PlatformFuzzCorpusScenes, ANumberTooLargeForADoubleIsInvalidJsonNotACrash) {
  // A double ends near 1.8e308, so 1e999999 cannot be represented and must be reported as a single
  // error.
  EXPECT_FALSE(world().content().load_scene_text(R"({"objects": [1e999999]})", "huge.json"));
  ASSERT_EQ(world().content().errors().size(), 1u);
  EXPECT_NE(world().content().errors()[0].reason.find("invalid JSON"), std::string::npos);
}

}  // namespace
