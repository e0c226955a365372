// The Lintrel firmware update fed any feedback (the expected block's
// address or any bytes, cut to any length), clock steps, restarts and stops
// between the turns that ask it for sub-blocks. Every sub-block handed out
// addresses a block of the update with a sub-block number 0 to 3, progress
// stays within 0-100, and after the update ended nothing more is sent.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "comm/firmware/image_layout.h"
#include "comm/firmware/lnm_firmware_update.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using Outcome = Comm::LnmFirmwareUpdate::Outcome;

constexpr int64_t kLongestStepUs = 5'000'000;
const std::string kName = "LNM #1";

// An lnm.hex of version 1.2.3 in a scratch folder, written once.
const std::string& image_path() {
  static const fuzz::ScratchFolder folder;
  static const std::string path = [] {
    const Comm::ImageLayout& layout = Comm::kLnmImageLayout;
    std::vector<uint8_t> image(static_cast<std::size_t>(layout.end), 0xFF);
    for (std::size_t j = 0; j < 1024; ++j) image[0x8000 + j] = static_cast<uint8_t>(j);
    image[static_cast<std::size_t>(layout.magic_offset)] = static_cast<uint8_t>(layout.magic_value);
    image[static_cast<std::size_t>(layout.major_offset)] = 1;
    image[static_cast<std::size_t>(layout.minor_offset)] = 2;
    image[static_cast<std::size_t>(layout.patch_offset)] = 3;
    const std::string text = hex_file_text(image);
    folder.write("lnm.hex", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return folder.path() + "/lnm.hex";
  }();
  return path;
}

void check(const Comm::LnmFirmwareUpdate& update) {
  if (update.progress() < 0 || update.progress() > 100) std::abort();
  if (update.sub_block() < 0 || update.sub_block() > 3) std::abort();
  if (update.block() < Comm::kLnmFirstBlock || update.block() > Comm::kLnmLastBlock) std::abort();
}

// Any feedback bytes, often with the address of the block in flight. False once the update ended.
bool feed(Comm::LnmFirmwareUpdate& update, FuzzedDataProvider& in) {
  std::vector<uint8_t> feedback = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 8));
  if (feedback.size() >= 3 && in.ConsumeBool()) {
    const uint32_t address = static_cast<uint32_t>(update.block()) * 128;
    feedback[0] = static_cast<uint8_t>(address);
    feedback[1] = static_cast<uint8_t>(address >> 8);
    feedback[2] = static_cast<uint8_t>(address >> 16);
  }
  const Outcome outcome = update.process_update(kName, feedback);
  return outcome != Outcome::kFinished && outcome != Outcome::kGaveUp;
}

// One write turn; a sub-block only while the update runs, addressing one of its blocks.
bool turn(Comm::LnmFirmwareUpdate& update, int64_t now_us, bool running) {
  std::array<uint8_t, Comm::kLnmUpdateDataBytes> out{};
  Outcome outcome = Outcome::kNone;
  const int sent = update.get_update_data(kName, now_us, out, outcome);
  if (outcome == Outcome::kGaveUp) running = false;
  if (sent != 0 && (sent != 1 || !running)) std::abort();
  if (sent == 1) {
    const uint32_t address = out[0] | (uint32_t{out[1]} << 8) | (uint32_t{out[2]} << 16);
    const uint32_t block = address / 128;
    if (address % 128 != 0 || block < Comm::kLnmFirstBlock || block > Comm::kLnmLastBlock || out[3] > 3) {
      std::abort();
    }
  }
  return running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Reading the image is the slow part: once an input, again only on a rare restart.
  Comm::LnmFirmwareUpdate update(image_path());
  int64_t now_us = 1'000'000;
  bool running = update.start(kName, now_us);
  if (!running) fuzz::fail_setup("the image does not load");
  while (in.remaining_bytes() > 0) {
    const int op = in.ConsumeIntegralInRange(0, 15);
    if (op < 4) {
      running = feed(update, in) && running;
    } else if (op < 6) {
      now_us += in.ConsumeIntegralInRange<int64_t>(0, kLongestStepUs);
    } else if (op < 14) {
      running = turn(update, now_us, running);
    } else if (op == 14) {
      update.stop();
      running = false;
    } else {
      running = update.start(kName, now_us);
    }
    check(update);
  }
  fuzz::drain_debug_log();
  return 0;
}
