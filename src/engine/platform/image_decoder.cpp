#include "engine/platform/image_decoder.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <string_view>

// libjpeg-turbo and libpng, rather than a single-header decoder: both are fuzzed continuously
// upstream, and these bytes come from the network.
#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

constexpr uint8_t kJpegStart[] = {0xFF, 0xD8, 0xFF};
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// How far from the end a file's closing marker may sit (some writers pad their files).
constexpr size_t kEndMarkerWindow = 64;

bool starts_with(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool tail_contains(std::span<const uint8_t> bytes, std::span<const uint8_t> marker) {
  const size_t window = std::min(bytes.size(), kEndMarkerWindow);
  const auto tail = bytes.last(window);
  return std::search(tail.begin(), tail.end(), marker.begin(), marker.end()) != tail.end();
}

// A file cut short by a dropped connection would otherwise decode as a half-grey picture (JPEG
// decoders pad a stream that ends early). A complete JPEG ends with the end-of-image marker,
// which entropy-coded data can never contain (0xFF is always stuffed there), so its absence
// near the end means the file was cut; a complete PNG ends with its IEND chunk. Checking first
// also names the fault plainly in the log.
std::string check_complete(std::span<const uint8_t> bytes) {
  if (starts_with(bytes, kJpegStart)) {
    constexpr uint8_t kEndOfImage[] = {0xFF, 0xD9};
    if (!tail_contains(bytes, kEndOfImage))
      return "JPEG data is cut short (no end-of-image marker)";
    return {};
  }
  if (starts_with(bytes, kPngSignature)) {
    constexpr uint8_t kEndChunk[] = {'I', 'E', 'N', 'D'};
    if (!tail_contains(bytes, kEndChunk)) return "PNG data is cut short (no IEND chunk)";
    return {};
  }
  return "not a JPEG or PNG file";
}

std::string size_error(const ImageLimits& limits, long width, long height) {
  if (width <= 0 || height <= 0 || width > limits.max_width || height > limits.max_height ||
      static_cast<size_t>(width) * static_cast<size_t>(height) > limits.max_pixels) {
    return "image of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels is larger than allowed";
  }
  return {};
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back into
// decode_jpeg. Warnings (corrupt or missing data the library would paper over) are errors too.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void jpeg_message(j_common_ptr info, int level) {
  if (level < 0) jpeg_fail(info);
}

// Progressive files may carry any number of scans, each a full pass over the picture: a small
// file could keep the decoder busy for minutes.
constexpr int kMaxJpegScans = 64;

void jpeg_progress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::snprintf(errors->message, sizeof(errors->message), "more than %d scans", kMaxJpegScans);
    std::longjmp(errors->jump, 1);
  }
}

// Only plain data lives in this frame, so jumping out of the library skips no destructor;
// `pixels` belongs to the caller. Returns the error text, empty on success.
std::string decode_jpeg(std::span<const uint8_t> bytes, const ImageLimits& limits, int& width,
                        int& height, std::vector<uint8_t>& pixels) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = &jpeg_fail;
  errors.manager.emit_message = &jpeg_message;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return std::string("undecodable image: ") + errors.message;
  }
  jpeg_create_decompress(&info);
  progress.progress_monitor = &jpeg_progress;
  info.progress = &progress;
  info.mem->max_memory_to_use = 256L * 1024 * 1024;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (const std::string e = size_error(limits, info.image_width, info.image_height); !e.empty()) {
    jpeg_destroy_decompress(&info);
    return e;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        &pixels[static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 4];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return {};
}

std::string decode_png(std::span<const uint8_t> bytes, const ImageLimits& limits, int& width,
                       int& height, std::vector<uint8_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    const std::string e = std::string("unreadable image header: ") + image.message;
    png_image_free(&image);
    return e;
  }
  if (const std::string e = size_error(limits, image.width, image.height); !e.empty()) {
    png_image_free(&image);
    return e;
  }
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    const std::string e = std::string("undecodable image: ") + image.message;
    png_image_free(&image);
    return e;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return {};
}

}  // namespace

DecodedImage decode_image(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  DecodedImage out;
  if (bytes.empty()) {
    out.error = "no image data";
    return out;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    out.error = "image data too large";
    return out;
  }
  out.error = check_complete(bytes);
  if (!out.ok()) return out;

  const bool jpeg = starts_with(bytes, kJpegStart);
  int width = 0, height = 0;
  out.error = jpeg ? decode_jpeg(bytes, limits, width, height, out.image.rgba)
                   : decode_png(bytes, limits, width, height, out.image.rgba);
  if (!out.ok()) {
    out.image.rgba.clear();
    return out;
  }
  out.image.width = width;
  out.image.height = height;
  return out;
}

}  // namespace engine
