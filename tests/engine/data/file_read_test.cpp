// Reading files from disk: each kind of file has a cap, so a wrong path (a device, a runaway
// recording) is refused with the path and the limit instead of filling memory.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/data/asset_library.h"
#include "engine/input/input_system.h"
#include "support/world_fixture.h"

namespace {

using engine::FileKind;
using engine::max_file_bytes;
using engine::read_file_text;

// Checks that read_file_text returns the whole text of a file up to the cap of its kind and an
// empty result beyond it, and that an unreadable input script is logged while frames go on. Test
// files are written at exact sizes into a temporary folder, and refusals are read back from the
// captured log.
class FileReadTest : public ::testing::Test {
 protected:
  FileReadTest() { quiet_.set_stderr(false); }
  std::filesystem::path write(const std::string& name, size_t bytes) {
    const auto path = folder_.root() / name;
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are
    // written out before the path is used.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return path;
  }

  testing_support::TempAssets folder_;
  engine::Logger quiet_;
  // Takes the current logger when it is built, which is after quiet_, because members are built in
  // the order they are declared.
  engine::LogCapture capture_{engine::Logger::current()};
};

TEST_F(FileReadTest, ADeviceWithoutEndIsRefusedAtTheCap) {
  for (FileKind kind : {FileKind::kConfig, FileKind::kContent, FileKind::kScript}) {
    // Without this, lines from an earlier kind would still be in the capture when the next kind is
    // checked.
    capture_.clear();
    EXPECT_FALSE(read_file_text("/dev/zero", kind));
    EXPECT_TRUE(capture_.contains("/dev/zero: larger than the " +
                                  std::to_string(max_file_bytes(kind)) + " bytes"));
  }
}

TEST_F(FileReadTest, AFileUpToItsCapIsReadWholeOneByteMoreIsNot) {
  const size_t cap = max_file_bytes(FileKind::kConfig);
  const auto fits = read_file_text(write("fits.json", cap), FileKind::kConfig);
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->size(), cap);
  // The cap is inclusive: cap bytes pass above, and cap + 1 bytes give no text at all rather than
  // a shortened one.
  EXPECT_FALSE(read_file_text(write("big.json", cap + 1), FileKind::kConfig));
  // The same file is fine as content, which may be larger.
  EXPECT_TRUE(read_file_text(folder_.root() / "big.json", FileKind::kContent));
  // An empty file is a successful read of empty text, unlike the missing file below, which gives
  // no result.
  EXPECT_EQ(read_file_text(write("empty.json", 0), FileKind::kConfig), std::string());
  EXPECT_FALSE(read_file_text(folder_.root() / "missing.json"));
}

TEST_F(FileReadTest, ScriptsMayBeLargerThanContentAndContentLargerThanConfigs) {
  EXPECT_LT(max_file_bytes(FileKind::kConfig), max_file_bytes(FileKind::kContent));
  EXPECT_LT(max_file_bytes(FileKind::kContent), max_file_bytes(FileKind::kScript));
}

class InputScriptFileTest : public testing_support::WorldTest {};

TEST_F(InputScriptFileTest, AnEndlessInputFileIsReportedAndTheRunGoesOn) {
  engine::InputOptions options;
  options.script = "/dev/zero";
  engine::install_input(world(), options);
  EXPECT_TRUE(log().contains("input script /dev/zero cannot be read")) << "the run says so";
  step(3);
}

}  // namespace
