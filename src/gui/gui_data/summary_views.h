// The field summary turned into plain figures: the summary display record
// of the summary views (the same layout as the live record), and the
// field store's record of a field's summary.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/gui_data/gui_display_data.h"

namespace veltrin::protobuf {
class SummaryData;
}

namespace Gui {

// Fills the areas of the summary views in `summary` from the field pass, or
// from the last pass when last_pass is 1; the seed hybrids, liquid
// products and totals always from the field pass. 0 without a summary, or
// for the last pass of a summary that has none; 1 when filled.
// effective_row_spacing (inches) gives the seed spacing.
int fill_summary_display(const veltrin::protobuf::SummaryData* summary_data, int last_pass,
                         double effective_row_spacing, GuiDisplayData* summary);

}  // namespace Gui

// A summed figure and the distance it was summed over.
struct SummaryPair {
  double value = 0.0;
  double distance = 0.0;
};

// The field pass's row averages, in the order of its RowData fields.
struct RowAverageSummary {
  std::array<SummaryPair, 13> average;  // population .. loss_per_acre
};

inline constexpr std::size_t kSeedNameField = 32;
inline constexpr std::size_t kLotNumberField = 24;

struct HybridSummary {
  std::array<char, kSeedNameField> seed_name{};  // at most 31 characters
  std::array<char, kLotNumberField> lot_number{};  // at most 23 characters
  double acres = 0.0;
  double seeds = 0.0;
};

struct FieldSummaryNoSeedHybrid {
  int32_t seeds_per_unit = 0;
  double seeds_per_pound = 0.0;
  double acres = 0.0;
  double seeds = 0.0;
  double units = 0.0;
  double pounds = 0.0;
};

// The field pass of a field's summary, as the field store hands it out
// with the field.
struct FieldSummaryRecord {
  double distance_planted = 0.0;
  double acres = 0.0;
  double seeds = 0.0;
  double units = 0.0;
  double pounds = 0.0;
  float lintrel_liquid_dispensed = 0.0f;
  int32_t start_time = 0;
  int32_t end_time = 0;
  int32_t planting_time = 0;
  std::unique_ptr<RowAverageSummary> row_average;
  std::unique_ptr<SummaryPair> speed;
  // The first three hex shaft errors; null when absent.
  std::array<std::unique_ptr<SummaryPair>, 3> hex_shaft_errors;
  std::vector<HybridSummary> seed_hybrids;
  FieldSummaryNoSeedHybrid no_seed_hybrid;
};

// One field of the client/farm/field configuration as the planting
// summary report lists it: the client's and farm's names with a copy of
// the field, and the field's summaries.
struct FieldSummaryEntry {
  FieldSummaryEntry() = default;
  explicit FieldSummaryEntry(const veltrin::protobuf::ClientFarmFieldSingleConfig& source) : config(source) {}

  veltrin::protobuf::ClientFarmFieldSingleConfig config;
  std::unique_ptr<FieldSummaryRecord> field_summary;      // null when the field's summary could not be read
  std::unique_ptr<FieldSummaryRecord> last_pass_summary;  // a second slot the field data access leaves null
};

std::unique_ptr<FieldSummaryRecord> make_field_summary_record(const veltrin::protobuf::SummaryData& summary);
// Appends one entry per seed hybrid of the field pass, in order, up to the
// first whose name is empty.
void add_seed_hybrid_entries(FieldSummaryRecord* record, const veltrin::protobuf::SummaryData& summary);
std::unique_ptr<RowAverageSummary> make_row_averages_record(const veltrin::protobuf::SummaryData& summary);
