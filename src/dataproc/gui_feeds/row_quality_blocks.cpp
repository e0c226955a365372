/*
 * Holds the row quality blocks' starting values, resets and posts them when the figures start
 * over, and condenses two of them into a summary. The blocks are the shared state: a post sends a
 * block whole as it stands, and the summary is a fresh copy that posts nothing. It should
 * therefore be taken after the blocks are updated.
 */
#include "dataproc/gui_feeds/row_quality_blocks.h"

#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/gui_feeds/row_quality_rules.h"
#include "packets/gui_packets.h"

namespace {

constexpr int32_t kQualityVacuumLowLimit = 5;
constexpr int32_t kQualityVacuumHighLimit = 32;

// Turns the unsigned marker for "no row" into -1, which no real row number can equal.
int32_t quality_signed_row(uint8_t row) { return row == kNoQualityRow ? -1 : row; }

}  // namespace

// Sets the blocks up without posting them.
RowQualityBlocks::RowQualityBlocks(std::function<double()> noise) : demo_(std::move(noise)) {
  singulation_.lowest_row = singulation_.highest_row = kNoQualityRow;
  singulation_.average_singulation = 100.0f;
  spacing_.lowest_row = spacing_.highest_row = kNoQualityRow;
  spacing_.average_good_spacing = 100.0f;
  ride_quality_.average = -1.0f;
  vacuum_.average = vacuum_.lowest = -1.0f;
  vacuum_.low_limit = kQualityVacuumLowLimit;
  vacuum_.high_limit = kQualityVacuumHighLimit;
}

void RowQualityBlocks::clear_singulation_block() {
  singulation_ = {};
  // The marker must be put back after the reset, which wipes it; otherwise the summary could name
  // a row that was never measured.
  singulation_.lowest_row = singulation_.highest_row = kNoQualityRow;
  post_gui_block(GUI_DATA_IN_ROW_SINGULATION, &singulation_, sizeof singulation_);
}

void RowQualityBlocks::clear_spacing_block() {
  spacing_ = {};
  spacing_.lowest_row = spacing_.highest_row = kNoQualityRow;
  post_gui_block(GUI_DATA_IN_ROW_SPACING, &spacing_, sizeof spacing_);
}

void RowQualityBlocks::clear_yield_loss_block() {
  // This block has no row marker to restore.
  yield_loss_ = {};
  post_gui_block(GUI_DATA_IN_ECONOMIC_LOSS, &yield_loss_, sizeof yield_loss_);
}

void RowQualityBlocks::post_ride_quality_block() const {
  post_gui_block(GUI_DATA_IN_RIDE_QUALITY, &ride_quality_, sizeof ride_quality_);
}

RowQualitySummary RowQualityBlocks::summary() const {
  RowQualitySummary s;
  s.singulation_state = singulation_.status;
  s.singulation_avg_pct = singulation_.average_singulation;
  s.singulation_low_row = quality_signed_row(singulation_.lowest_row);
  s.skips_avg_pct = singulation_.average_skips;
  s.doubles_avg_pct = singulation_.average_doubles;
  s.spacing_state = spacing_.status;
  s.good_spacing_avg_pct = spacing_.average_good_spacing;
  s.good_spacing_low_row = quality_signed_row(spacing_.lowest_row);
  return s;
}
