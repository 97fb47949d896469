// Decoding image bytes from outside: good files decode, cut, oversized or foreign ones are
// refused with a reason.

#include "engine/platform/image_decoder.h"

#include <gtest/gtest.h>

#include "engine/online/test_images.h"

namespace {

using engine::decode_image;

// Hands the decoder whole, damaged and foreign image bytes, and checks the pixels or the reason
// for refusal. The pictures are generated in memory, and the bad ones are made from them by
// cutting or changing bytes. The span covers the string's full size, so zero bytes inside a
// picture do not end it early.
engine::DecodedImage decode(const std::string& bytes, engine::ImageLimits limits = {}) {
  return decode_image(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                      limits);
}

TEST(ImageDecoderTest, DecodesJpegAndPngToRgba) {
  const auto jpeg = decode(online_test::make_two_colour_jpeg(40, 20, 0x00FF00, 0xFFFF00));
  ASSERT_TRUE(jpeg.ok()) << jpeg.error;
  EXPECT_EQ(jpeg.image.rgba.size(), 40u * 20u * 4u);
  // JPEG is lossy, so colours are compared with a tolerance of 24, at points well away from the
  // seam in the middle: x = 5 and x = 35 in a picture 40 wide.
  EXPECT_TRUE(online_test::close_colour(jpeg.image.pixel_rgba(5, 10), 0x00FF00FF, 24));
  EXPECT_TRUE(online_test::close_colour(jpeg.image.pixel_rgba(35, 10), 0xFFFF00FF, 24));

  const auto png = decode(online_test::make_png(3, 7, 0x11223380));
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.image.width, 3);
  EXPECT_EQ(png.image.height, 7);
  // PNG is lossless, so the last pixel of the 3 by 7 picture must match exactly, alpha included.
  // Column 3 is one past the edge and reads as 0.
  EXPECT_EQ(png.image.pixel_rgba(2, 6), 0x11223380u);
  EXPECT_EQ(png.image.pixel_rgba(3, 0), 0u) << "outside the picture";
}

TEST(ImageDecoderTest, PaddingAfterTheEndMarkerIsAccepted) {
  const auto r = decode(online_test::make_two_colour_jpeg(8, 8, 0, 0) + std::string(16, '\0'));
  EXPECT_TRUE(r.ok()) << r.error;
}

TEST(ImageDecoderTest, RefusesWhatIsNotAWholeAllowedPicture) {
  const std::string jpeg = online_test::make_two_colour_jpeg(64, 32, 0xFF0000, 0x0000FF);
  const std::string png = online_test::make_png(64, 32, 0xFFFFFFFF);
  std::string bad_header = jpeg;
  bad_header[3] = 0x00;  // the first marker is gone
  // A Huffman table of an impossible class: the header reads, the pixels cannot.
  std::string bad_table = jpeg;
  // The marker and the segment length take two bytes each, so the byte at offset 4 holds the
  // table's class in its upper half. 0x7F asks for class 7, where JPEG has only 0 and 1.
  bad_table[bad_table.find("\xFF\xC4") + 4] = 0x7F;
  const struct {
    const char* name;
    std::string bytes;
    const char* fragment;
  } cases[] = {
      {"nothing", "", "no image data"},
      {"text", "<html>not found</html>", "not a JPEG or PNG"},
      {"gif", "GIF89a\x01\x00\x01\x00", "not a JPEG or PNG"},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2), "cut short"},
      {"jpeg header only", jpeg.substr(0, 40), "cut short"},
      {"png cut in half", png.substr(0, png.size() / 2), "cut short"},
      {"png signature and an end", std::string("\x89PNG\r\n\x1a\nIEND", 12), "unreadable"},
      {"jpeg with a broken header", bad_header, "undecodable image"},
      {"jpeg with a broken table", bad_table, "undecodable image"},
  };
  for (const auto& c : cases) {
    const auto r = decode(c.bytes);
    EXPECT_FALSE(r.ok()) << c.name;
    // A refusal leaves no partly decoded picture behind.
    EXPECT_TRUE(r.image.empty()) << c.name;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(ImageDecoderTest, SizeLimitsAreCheckedBeforeDecoding) {
  const std::string png = online_test::make_png(64, 32, 0xFFFFFFFF);
  // The picture has 64 * 32 = 2048 pixels. Limits are inclusive, so an exact fit passes; each
  // other row breaks just one of them: width by one, height by one, or the pixel count with 2047
  // allowed.
  const struct {
    engine::ImageLimits limits;
    bool ok;
  } cases[] = {
      {{64, 32, 64 * 32}, true},
      {{63, 32, 1 << 20}, false},
      {{64, 31, 1 << 20}, false},
      {{4096, 4096, 64 * 32 - 1}, false},
  };
  for (const auto& c : cases) {
    const auto r = decode(png, c.limits);
    EXPECT_EQ(r.ok(), c.ok) << c.limits.max_width << "x" << c.limits.max_height << " "
                            << c.limits.max_pixels << ": " << r.error;
  }
}

}  // namespace
