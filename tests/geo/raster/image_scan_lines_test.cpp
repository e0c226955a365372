// Tests of runs painted into a pixel buffer, each against a pixel-by-pixel
// reference over a buffer prefilled with a pattern: word boundaries at 1 bit,
// odd and even ends at 16, values wider than the depth, empty runs.
#include "geo/raster/image_scan_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace veltrin::mapping {
namespace {

constexpr uint32_t kImageStride = 100;
constexpr uint32_t kImageRows = 3;

// The pattern every test buffer starts from.
std::vector<uint8_t> image_buffer(uint32_t bits) {
  std::vector<uint8_t> bytes(kImageStride * kImageRows * bits / 8 + 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0xA5 ^ (i * 7));
  return bytes;
}

// One pixel at a time, as the depth defines it.
void image_set_pixel(std::vector<uint8_t>& bytes, uint32_t bits, uint64_t index, uint32_t value) {
  switch (bits) {
    case 1: {
      const uint8_t mask = static_cast<uint8_t>(1u << (index % 8));
      bytes[index / 8] = value != 0 ? (bytes[index / 8] | mask) : (bytes[index / 8] & ~mask);
      break;
    }
    case 8:
      bytes[index] = static_cast<uint8_t>(value);
      break;
    case 16: {
      const uint16_t unit = static_cast<uint16_t>(value);
      std::memcpy(&bytes[index * 2], &unit, 2);
      break;
    }
    case 32:
      std::memcpy(&bytes[index * 4], &value, 4);
      break;
    default:
      break;
  }
}

struct ImageSpanCase {
  uint32_t x_begin;
  uint32_t x_end;
  uint32_t y;
  uint32_t value;
};

TEST(ImageScanLinesTest, RunsMatchAPixelByPixelReferenceAtEveryDepth) {
  const std::vector<ImageSpanCase> spans = {
      {0, 1, 0, 1},         // one pixel at a word start
      {3, 4, 0, 0},         // one pixel cleared
      {5, 30, 0, 1},        // inside one word
      {0, 32, 0, 0},        // exactly one word
      {31, 33, 0, 1},       // across a word boundary
      {7, 64, 0, 1},        // ends on a word boundary
      {28, 99, 2, 1},       // a row that starts inside a word
      {1, 99, 1, 0},        // partial, whole and partial words, cleared
      {13, 90, 2, 0xBEEF},  // odd start, even end
      {14, 91, 2, 0x1234},  // even start, odd end
      {15, 16, 1, 7},       // one pixel at an odd index
      {16, 17, 1, 7},       // one pixel at an even index
      {15, 17, 0, 0x12345678},
      {40, 40, 1, 1},  // empty
      {41, 41, 1, 1},  // empty at an odd index
      {60, 50, 1, 1},  // reversed
  };
  for (uint32_t bits : {1u, 8u, 16u, 32u}) {
    for (const ImageSpanCase& span : spans) {
      SCOPED_TRACE("bits " + std::to_string(bits) + " span " + std::to_string(span.x_begin) + ".." +
                   std::to_string(span.x_end) + " row " + std::to_string(span.y));
      std::vector<uint8_t> painted = image_buffer(bits);
      std::vector<uint8_t> expected = painted;
      ImageScanLines{painted.data(), kImageStride, bits}.fill_span(span.x_begin, span.x_end, span.y, span.value);
      for (uint32_t x = span.x_begin; x < span.x_end; ++x) {
        image_set_pixel(expected, bits, uint64_t{span.y} * kImageStride + x, span.value);
      }
      EXPECT_EQ(painted, expected);
    }
  }
}

TEST(ImageScanLinesTest, OtherDepthsPaintNothing) {
  for (uint32_t bits : {0u, 2u, 24u}) {
    std::vector<uint8_t> painted = image_buffer(32);
    const std::vector<uint8_t> before = painted;
    ImageScanLines{painted.data(), kImageStride, bits}.fill_span(0, 50, 1, 0xFFFFFFFF);
    EXPECT_EQ(painted, before);
  }
}

}  // namespace
}  // namespace veltrin::mapping
