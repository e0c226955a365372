// The bookkeeping behind a Tessik Connector firmware update: the update
// image of each processor a connector may hold, which of them a connector's
// reported versions call for, and the image handed out page by page with
// its retries and progress. The connector driver owns it, builds the
// packets and feeds back the connector's answers.
//
// Pages are 256 image bytes: 64 instructions of 4 bytes of which the 3 real
// ones are sent, so a whole page is 192 payload bytes and a quarter page
// (a sub-block) 48.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "comm/firmware/image_layout.h"

namespace Comm {

inline constexpr int kTkUpdateTargets = 4;
inline constexpr int kTkPagePayload = 192;
inline constexpr int kTkSubBlockPayload = 48;
inline constexpr int kTkVersionRecordSize = 5;

enum TkUpdateState : int {
  TK_UPDATE_IDLE = 0,
  TK_UPDATE_BLOCK = 1,     // a block has been handed out
  TK_UPDATE_FAILED = 2,
  TK_UPDATE_FINISHED = 3,
};

// One processor's update image.
struct TkUpdateTarget {
  std::string name;
  std::string path;
  std::vector<uint8_t> image;  // indexed by address; empty while not loaded
  ImageVersion update_version;  // all zero when the file could not be loaded
  ImageLayout layout;
};

// A block handed out by next_block.
struct TkUpdateBlock {
  int page = 0;       // absolute page number (address / 256)
  int sub_block = 0;  // quarter page, 0 to 3
  int target = 0;     // processor index, 0 to 3
};

class TKFirmwareUpdate {
 public:
  // The images are read from firmware_dir: tk.hex (a model-1 connector),
  // tk2_host.hex, tk2_peripheral.hex and tk2_expansion.hex (model 2).
  explicit TKFirmwareUpdate(const std::string& firmware_dir);

  // Reads the four images once to learn their versions, then frees them.
  void load_update_versions();
  // Reads and checks the four images in order, keeping them. At the first
  // failure that target's version becomes 0.0.0, every image is freed and
  // the result is false.
  bool load_hex_files();

  // True when the connector's reported versions (5-byte records: major,
  // minor, patch, CRC low, CRC high; one for a model-1 connector, host,
  // two peripherals and an optional expansion processor for model 2) call
  // for any image; flags those targets. A target of version 0.0.0 is never
  // flagged, and nothing is while any of the four images fails to load.
  // While an update is in flight the flags it uses stay as they are: the
  // report is only compared.
  bool needs_update(std::span<const uint8_t> reported);

  // Loads the images and starts at the first page of the first flagged target.
  void start_update();

  // Copies the next payload_length bytes of the current page into buffer
  // (kTkPagePayload for a whole page, kTkSubBlockPayload for its next
  // quarter) and says where they go. Returns the state: TK_UPDATE_BLOCK
  // with a block, else the idle, failed or finished state unchanged, or
  // failed when there is no image or the payload does not fit.
  TkUpdateState next_block(TkUpdateBlock& block, std::span<uint8_t> buffer, int payload_length);

  // The connector's answer to the page handed out. The tenth consecutive
  // rejection of one page fails the update.
  void block_done(bool accepted);

  // Frees the images and returns to idle, ending any update.
  void release_images();

  ImageVersion update_version(int target) const;
  std::string target_name(int target) const;
  int first_page(int target) const;
  int last_page(int target) const;
  TkUpdateState state() const { return state_; }
  bool updating() const { return updating_; }
  int current_page() const { return current_page_; }
  int pages_total() const { return pages_total_; }
  // Pages done in percent of the pages of the flagged targets; 0 while there are none.
  int progress() const;

 private:
  // Flags from a report, without loading anything.
  std::array<bool, kTkUpdateTargets> flags_for(std::span<const uint8_t> reported) const;
  // Moves on to the next flagged target when the current one is done or not
  // flagged; true when it moved.
  bool advance_target();
  void free_images();
  const TkUpdateTarget* target_at(int target) const;

  std::array<TkUpdateTarget, kTkUpdateTargets> targets_;
  std::array<bool, kTkUpdateTargets> flagged_{};
  bool versions_loaded_ = false;
  bool updating_ = false;
  int current_target_ = 0;
  int current_page_ = 0;
  int current_sub_block_ = 0;
  TkUpdateState state_ = TK_UPDATE_IDLE;
  int retries_ = 0;
  int pages_done_ = 0;
  int pages_total_ = 0;
};

}  // namespace Comm
