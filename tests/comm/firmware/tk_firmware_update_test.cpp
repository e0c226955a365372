// The connector update targets: which reports call for which image, the
// pages handed out, retries, progress, and images that do not load.
#include "comm/firmware/tk_firmware_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "comm/firmware/image_layout.h"
#include "comm/firmware/tk_test_images.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using Comm::ImageVersion;
using Comm::TKFirmwareUpdate;
using Comm::TkUpdateBlock;

// A report record of a version.
std::vector<uint8_t> tk_record(const ImageVersion& version) {
  return {version.major, version.minor, version.patch, static_cast<uint8_t>(version.crc & 0xFF),
          static_cast<uint8_t>(version.crc >> 8)};
}

ImageVersion tk_other_crc(ImageVersion version) {
  version.crc = static_cast<uint16_t>(version.crc ^ 0x0101);
  return version;
}

class TkFirmwareUpdateTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    write_tk_test_images(dir_);
    TKFirmwareUpdate probe(dir_.path());
    probe.load_update_versions();
    for (int target = 0; target < Comm::kTkUpdateTargets; ++target) versions_[target] = probe.update_version(target);
    take_log_lines();
  }
  void TearDown() override { take_log_lines(); }

  // A model-2 report: host, both peripherals, and the expansion when given.
  std::vector<uint8_t> model2_report(const ImageVersion& host, const ImageVersion& periph1, const ImageVersion& periph2,
                                     const ImageVersion* expansion = nullptr) const {
    std::vector<uint8_t> report;
    for (const ImageVersion& version : {host, periph1, periph2}) {
      const std::vector<uint8_t> part = tk_record(version);
      report.insert(report.end(), part.begin(), part.end());
    }
    if (expansion) {
      const std::vector<uint8_t> part = tk_record(*expansion);
      report.insert(report.end(), part.begin(), part.end());
    }
    return report;
  }

  // Starts an update of the peripheral image alone.
  void start_peripheral_update() {
    ASSERT_TRUE(updater_.needs_update(model2_report(versions_[1], versions_[2], tk_other_crc(versions_[2]))));
    updater_.start_update();
    take_log_lines();
  }

  // Hands out one whole page; the state next_block gave.
  Comm::TkUpdateState next_page(TkUpdateBlock& block) {
    payload_.assign(Comm::kTkPagePayload, 0);
    return updater_.next_block(block, payload_, Comm::kTkPagePayload);
  }

  // The payload of a whole page of a test image as programmed (CRC in its
  // trailer): its bytes without every fourth.
  std::vector<uint8_t> page_payload(int target, int page) const {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> image = tk_test_image(target);
    const auto crc_at = static_cast<std::size_t>(kTkTestImages[target].layout.crc_offset);
    image[crc_at] = static_cast<uint8_t>(versions_[target].crc & 0xFF);
    image[crc_at + 1] = static_cast<uint8_t>(versions_[target].crc >> 8);
    image[crc_at + 2] = 0;
    for (int i = 0; i < 256; ++i) {
      if (i % 4 != 3) bytes.push_back(image[static_cast<std::size_t>(page * 256 + i)]);
    }
    return bytes;
  }

  TempDir dir_;
  ImageVersion versions_[Comm::kTkUpdateTargets];
  TKFirmwareUpdate updater_{dir_.path()};
  std::vector<uint8_t> payload_;
};

TEST_F(TkFirmwareUpdateTest, LoadsTheFourVersionsAndLogsThem) {
  for (int target = 0; target < Comm::kTkUpdateTargets; ++target) {
    SCOPED_TRACE(target);
    const ImageVersion& expected = kTkTestImages[target].version;
    EXPECT_EQ(versions_[target].major, expected.major);
    EXPECT_EQ(versions_[target].minor, expected.minor);
    EXPECT_EQ(versions_[target].patch, expected.patch);
    EXPECT_NE(versions_[target].crc, 0);
  }
  updater_.load_update_versions();
  const std::vector<std::string> lines = take_log_lines();
  char expected[96];
  std::snprintf(expected, sizeof expected, "TK: tk2_periph: update version = 3.1.4, crc = 0x%x\n",
                static_cast<unsigned>(versions_[2].crc));
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
  EXPECT_EQ(updater_.target_name(2), "tk2_periph");
  EXPECT_EQ(updater_.target_name(4), "");
  EXPECT_EQ(updater_.update_version(4), ImageVersion{});
  EXPECT_EQ(updater_.first_page(3), 128);
  EXPECT_EQ(updater_.last_page(3), 687);
  EXPECT_EQ(updater_.last_page(-1), 0);
}

// Which report calls for which targets, told by the pages the update then covers.
TEST_F(TkFirmwareUpdateTest, ReportsSelectTheirTargets) {
  const ImageVersion tk1 = versions_[0], host = versions_[1], periph = versions_[2], exp = versions_[3];
  const ImageVersion old_major{static_cast<uint8_t>(tk1.major + 1), tk1.minor, tk1.patch, tk1.crc};
  const ImageVersion old_exp = tk_other_crc(exp);
  std::vector<uint8_t> cut_expansion = model2_report(host, periph, periph, &old_exp);
  cut_expansion.pop_back();
  struct Case {
    const char* name;
    std::vector<uint8_t> report;
    int pages;  // 0: no update
  };
  const Case cases[] = {
      {"model 1 equal", tk_record(tk1), 0},
      {"model 1 other CRC", tk_record(tk_other_crc(tk1)), 328},
      {"model 1 other major", tk_record(old_major), 328},
      {"model 2 equal", model2_report(host, periph, periph), 0},
      {"second peripheral differs", model2_report(host, periph, tk_other_crc(periph)), 272},
      {"first peripheral differs", model2_report(host, tk_other_crc(periph), periph), 272},
      {"host differs", model2_report(tk_other_crc(host), periph, periph), 1240},
      {"host and peripheral differ", model2_report(tk_other_crc(host), tk_other_crc(periph), periph), 1512},
      {"expansion differs", model2_report(host, periph, periph, &old_exp), 560},
      {"19 bytes ignore the expansion", cut_expansion, 0},
      {"a model 1 record in a model 2 report", model2_report(tk1, tk1, tk1), 1512},
      {"6 bytes", {1, 2, 3, 4, 5, 6}, 0},
      {"4 bytes", {1, 2, 3, 4}, 0},
      {"no bytes", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKFirmwareUpdate updater(dir_.path());
    EXPECT_EQ(updater.needs_update(c.report), c.pages > 0);
    updater.start_update();
    EXPECT_EQ(updater.pages_total(), c.pages);
  }
}

TEST_F(TkFirmwareUpdateTest, PeripheralUpdateRunsFromPage64ToPage335) {
  start_peripheral_update();
  EXPECT_EQ(updater_.pages_total(), 272);
  EXPECT_EQ(updater_.progress(), 0);
  TkUpdateBlock block;
  ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
  EXPECT_EQ(block.page, 64);
  EXPECT_EQ(block.sub_block, 0);
  EXPECT_EQ(block.target, 2);
  EXPECT_EQ(payload_, page_payload(2, 64));
  updater_.block_done(true);
  for (int page = 65; page <= 335; ++page) {
    ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
    ASSERT_EQ(block.page, page);
    if (page == 200) {
      EXPECT_EQ(updater_.progress(), 50);  // 136 of 272 done
    }
    updater_.block_done(true);
  }
  EXPECT_EQ(payload_, page_payload(2, 335));
  EXPECT_EQ(updater_.state(), Comm::TK_UPDATE_FINISHED);
  EXPECT_FALSE(updater_.updating());
  EXPECT_EQ(updater_.progress(), 100);
  EXPECT_EQ(next_page(block), Comm::TK_UPDATE_FINISHED);
  updater_.release_images();
  EXPECT_EQ(updater_.state(), Comm::TK_UPDATE_IDLE);
}

TEST_F(TkFirmwareUpdateTest, UpdateMovesFromHostLastPageToPeripheralFirstPage) {
  ASSERT_TRUE(updater_.needs_update(model2_report(tk_other_crc(versions_[1]), versions_[2], tk_other_crc(versions_[2]))));
  updater_.start_update();
  TkUpdateBlock block;
  for (int page = 128; page <= 1367; ++page) {
    ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
    ASSERT_EQ(block.page, page);
    ASSERT_EQ(block.target, 1);
    updater_.block_done(true);
  }
  EXPECT_EQ(payload_, page_payload(1, 1367));
  ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
  EXPECT_EQ(block.page, 64);
  EXPECT_EQ(block.target, 2);
  EXPECT_EQ(payload_, page_payload(2, 64));
  EXPECT_EQ(updater_.progress(), 1240 * 100 / 1512);
}

TEST_F(TkFirmwareUpdateTest, QuarterPagesMakeUpThePageAndRepeatUntilAnswered) {
  start_peripheral_update();
  std::vector<uint8_t> joined;
  TkUpdateBlock block;
  for (int round = 0; round < 2; ++round) {
    joined.clear();
    for (int quarter = 0; quarter < 4; ++quarter) {
      std::vector<uint8_t> part(Comm::kTkSubBlockPayload);
      ASSERT_EQ(updater_.next_block(block, part, Comm::kTkSubBlockPayload), Comm::TK_UPDATE_BLOCK);
      EXPECT_EQ(block.page, 64);
      EXPECT_EQ(block.sub_block, quarter);
      joined.insert(joined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(joined, page_payload(2, 64));
  }
  updater_.block_done(true);
  std::vector<uint8_t> part(Comm::kTkSubBlockPayload);
  ASSERT_EQ(updater_.next_block(block, part, Comm::kTkSubBlockPayload), Comm::TK_UPDATE_BLOCK);
  EXPECT_EQ(block.page, 65);
  EXPECT_EQ(block.sub_block, 0);
}

TEST_F(TkFirmwareUpdateTest, TenthConsecutiveRejectionFailsTheUpdate) {
  start_peripheral_update();
  TkUpdateBlock block;
  for (int reject = 1; reject <= 9; ++reject) {
    ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
    EXPECT_EQ(block.page, 64);
    updater_.block_done(false);
    ASSERT_EQ(updater_.state(), Comm::TK_UPDATE_BLOCK) << reject;
  }
  EXPECT_TRUE(take_log_lines().empty());
  ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
  EXPECT_EQ(block.page, 64);
  updater_.block_done(false);
  EXPECT_EQ(updater_.state(), Comm::TK_UPDATE_FAILED);
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"Retry limit exceeded while updating TK, subdevice = tk2_periph, block = 64\n"});
  EXPECT_EQ(next_page(block), Comm::TK_UPDATE_FAILED);
}

TEST_F(TkFirmwareUpdateTest, AnAcceptedPageClearsTheRetries) {
  start_peripheral_update();
  TkUpdateBlock block;
  for (int reject = 0; reject < 9; ++reject) {
    next_page(block);
    updater_.block_done(false);
  }
  next_page(block);
  updater_.block_done(true);
  for (int reject = 0; reject < 9; ++reject) {
    ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
    EXPECT_EQ(block.page, 65);
    updater_.block_done(false);
  }
  EXPECT_EQ(updater_.state(), Comm::TK_UPDATE_BLOCK);
}

TEST_F(TkFirmwareUpdateTest, ProgressIsZeroWithoutPages) {
  EXPECT_EQ(updater_.progress(), 0);
  EXPECT_FALSE(updater_.needs_update(tk_record(versions_[0])));
  updater_.start_update();
  take_log_lines();
  EXPECT_EQ(updater_.pages_total(), 0);
  EXPECT_EQ(updater_.progress(), 0);
  TkUpdateBlock block;
  EXPECT_EQ(next_page(block), Comm::TK_UPDATE_FAILED);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"ERROR, trying to update a target that does not exist\n"});
}

TEST_F(TkFirmwareUpdateTest, AnswersWithoutABlockOutChangeNothing) {
  start_peripheral_update();
  updater_.block_done(true);
  updater_.block_done(false);
  TkUpdateBlock block;
  ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
  EXPECT_EQ(block.page, 64);
  EXPECT_EQ(updater_.progress(), 0);
  updater_.release_images();
  updater_.block_done(true);
  EXPECT_EQ(updater_.progress(), 0);
  EXPECT_EQ(next_page(block), Comm::TK_UPDATE_IDLE);
}

// A second connector's report while an update runs changes nothing of it.
TEST_F(TkFirmwareUpdateTest, ReportDuringAnUpdateKeepsItsTargets) {
  start_peripheral_update();
  TkUpdateBlock block;
  next_page(block);
  EXPECT_FALSE(updater_.needs_update(model2_report(versions_[1], versions_[2], versions_[2])));
  EXPECT_TRUE(updater_.needs_update(tk_record(tk_other_crc(versions_[0]))));
  updater_.block_done(true);
  ASSERT_EQ(next_page(block), Comm::TK_UPDATE_BLOCK);
  EXPECT_EQ(block.page, 65);
  EXPECT_EQ(block.target, 2);
  EXPECT_EQ(payload_, page_payload(2, 65));
}

TEST_F(TkFirmwareUpdateTest, BlocksThatDoNotFitFailTheUpdate) {
  struct Case {
    const char* name;
    int quarters_first;  // quarter pages handed out before
    int payload;
    std::size_t buffer;
  };
  const Case cases[] = {
      {"no payload", 0, 0, 192},
      {"negative payload", 0, -48, 192},
      {"not whole instructions", 0, 190, 192},
      {"more than a page", 0, 195, 195},
      {"buffer too small", 0, 192, 191},
      {"whole page after a quarter", 1, 192, 192},
      {"half page from the last quarter", 3, 96, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKFirmwareUpdate updater(dir_.path());
    ASSERT_TRUE(updater.needs_update(tk_record(tk_other_crc(versions_[0]))));
    updater.start_update();
    TkUpdateBlock block;
    std::vector<uint8_t> part(Comm::kTkSubBlockPayload);
    for (int quarter = 0; quarter < c.quarters_first; ++quarter) {
      ASSERT_EQ(updater.next_block(block, part, Comm::kTkSubBlockPayload), Comm::TK_UPDATE_BLOCK);
    }
    take_log_lines();
    std::vector<uint8_t> buffer(c.buffer, 0xEE);
    EXPECT_EQ(updater.next_block(block, buffer, c.payload), Comm::TK_UPDATE_FAILED);
    EXPECT_EQ(take_log_lines().size(), 1u);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xEE), static_cast<long>(c.buffer));
  }
}

// Any image that does not load, or a damaged one, stops every update.
TEST_F(TkFirmwareUpdateTest, DamagedOrMissingImagesMeanNoUpdate) {
  const std::string good_host = hex_file_text(tk_test_image(1));
  std::vector<uint8_t> bad_magic = tk_test_image(2);
  bad_magic[static_cast<std::size_t>(Comm::kTk2PeripheralImageLayout.magic_offset)] = 0xA5;
  struct Case {
    const char* name;
    int target;
    std::string text;  // empty: the file is removed
  };
  const Case cases[] = {
      {"tk.hex missing", 0, ""},
      {"host checksum error", 1, hex_line(0, 0x10, {1, 2, 3}, 1) + good_host},
      {"host without end record", 1, good_host.substr(0, good_host.size() - hex_end_line().size())},
      {"peripheral bad magic", 2, hex_file_text(bad_magic)},
      {"expansion missing", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.file(kTkTestImages[c.target].file);
    if (c.text.empty()) {
      std::remove(path.c_str());
    } else {
      write_file_text(path, c.text);
    }
    TKFirmwareUpdate updater(dir_.path());
    EXPECT_FALSE(updater.needs_update(tk_record(tk_other_crc(versions_[0]))));
    EXPECT_FALSE(updater.needs_update(model2_report(tk_other_crc(versions_[1]), tk_other_crc(versions_[2]),
                                                    tk_other_crc(versions_[2]), &versions_[0])));
    EXPECT_EQ(updater.update_version(c.target), ImageVersion{});
    const std::vector<std::string> lines = take_log_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TKFirmwareUpdate: failed to load hex files\n"), lines.end());
    write_file_text(path, hex_file_text(tk_test_image(c.target)));
  }
}

TEST_F(TkFirmwareUpdateTest, ImageLostBeforeTheStartFailsTheFirstBlock) {
  ASSERT_TRUE(updater_.needs_update(tk_record(tk_other_crc(versions_[0]))));
  std::remove(dir_.file("tk2_expansion.hex").c_str());
  updater_.start_update();
  take_log_lines();
  TkUpdateBlock block;
  EXPECT_EQ(next_page(block), Comm::TK_UPDATE_FAILED);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"ERROR: trying to use fw_image after it has been freed\n"});
  updater_.release_images();
  EXPECT_FALSE(updater_.needs_update(tk_record(tk_other_crc(versions_[0]))));
}

}  // namespace
