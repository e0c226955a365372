/*
 * Assembles one seed message per connector from two kinds of report. The first kind opens a
 * message in the connector's pending_ slot and writes whole row elements; the second adds counts
 * to those elements, moves the message out and empties the slot. Rows are matched by planter row
 * number, so the inputs of the two reports need not line up. Zero figures are left unset
 * throughout.
 */
#include "comm/drivers/connector_seed_messages.h"

#include <algorithm>
#include <utility>

#include "FieldMapData.pb.h"

using veltrin::protobuf::RowSeedData;
using veltrin::protobuf::RowSeedData_RowSeedDataDetails;

namespace {

constexpr int kMaxRows = 54;

bool valid_connector(int connector) { return connector >= 0 && connector < kMaxConnectors; }

// Both limits apply: with num_rows 60, rows 0 to 53 pass and 54 is refused. The -1 of an unmapped
// input fails the first test.
bool maps_to_row(int row, int num_rows) { return row >= 0 && row < std::min(num_rows, kMaxRows); }

RowSeedData_RowSeedDataDetails* element_of_row(RowSeedData& message, int row) {
  for (RowSeedData_RowSeedDataDetails& details : *message.mutable_row()) {
    if (details.planter_row() == row) return &details;
  }
  return nullptr;
}

// The element of a row: first the one at the input's position, else any.
RowSeedData_RowSeedDataDetails* find_row(RowSeedData& message, std::size_t position, int row) {
  // The size test must come first, as the index may lie past the last element. Positions shift
  // when an input maps to no row: if input 0 is unmapped, the element of input 1 sits at position
  // 0, and the search by row finds it.
  if (position < static_cast<std::size_t>(message.row_size()) &&
      message.row(static_cast<int>(position)).planter_row() == row) {
    return message.mutable_row(static_cast<int>(position));
  }
  return element_of_row(message, row);
}

// The input's values, in a new element or in place of the row's earlier ones.
void put_row(const ConnectorSeedInput& input, RowSeedData& message) {
  RowSeedData_RowSeedDataDetails* found = element_of_row(message, input.planter_row);
  RowSeedData_RowSeedDataDetails& details = found != nullptr ? *found : *message.add_row();
  // Needed because zeros are skipped below; without it, a figure that fell to 0 would keep its
  // earlier value. The row number is wiped too and has to be set again.
  details.Clear();
  details.set_planter_row(input.planter_row);
  if (input.seed_pulses != 0) details.set_seed_pulses(input.seed_pulses);
  if (input.skips_pct_x10 != 0) details.set_skips_pct_x10(input.skips_pct_x10);
  if (input.doubles_pct_x10 != 0) details.set_doubles_pct_x10(input.doubles_pct_x10);
  if (input.moderate_pct_x10 != 0) details.set_misplaced_moderate_pct_x10(input.moderate_pct_x10);
  if (input.severe_pct_x10 != 0) details.set_misplaced_severe_pct_x10(input.severe_pct_x10);
  if (input.spacing_halves != 0) {
    // Halves times 5 gives tenths, so 7 halves become 35. Capping at 429496729 before multiplying
    // keeps the product at 2147483645 or less, within int32_t.
    details.set_spacing_sri_x10(static_cast<int32_t>(std::min<uint32_t>(input.spacing_halves, INT32_MAX / 5) * 5));
  }
  if (input.dust_pct != 0) details.set_dust_pct(input.dust_pct);
}

void fill_counts(const ConnectorCountsInput& input, RowSeedData_RowSeedDataDetails& details) {
  // Each count is one 4-bit group: 0x2103 gives 3 skips, no doubles, 1 moderate and 2 severe. The
  // element is not cleared here, so the first report's percentages stay beside the counts.
  const uint32_t skips = input.counts & 0x0Fu;
  const uint32_t doubles = (input.counts >> 4) & 0x0Fu;
  const uint32_t moderate = (input.counts >> 8) & 0x0Fu;
  const uint32_t severe = (input.counts >> 12) & 0x0Fu;
  if (skips != 0) details.set_skips(skips);
  if (doubles != 0) details.set_doubles(doubles);
  if (moderate != 0) details.set_misplaced_moderate(moderate);
  if (severe != 0) details.set_misplaced_severe(severe);
  if (input.new_seed_time_msec != 0) details.set_new_seed_time_msec(input.new_seed_time_msec);
  if (input.new_seeds != 0) details.set_new_seeds(input.new_seeds);
}

}  // namespace

// Defined here, where RowSeedData is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ConnectorSeedMessages::ConnectorSeedMessages() = default;
ConnectorSeedMessages::~ConnectorSeedMessages() = default;

bool ConnectorSeedMessages::pending(int connector) const {
  return valid_connector(connector) && pending_[static_cast<std::size_t>(connector)] != nullptr;
}

bool ConnectorSeedMessages::first_report(int connector, bool opens_cycle, uint64_t arrival_usec, int num_rows,
                                         std::span<const ConnectorSeedInput> inputs) {
  if (!valid_connector(connector)) return false;
  std::unique_ptr<RowSeedData>& message = pending_[static_cast<std::size_t>(connector)];
  // A message already pending is kept, along with the arrival time of the report that opened it.
  if (!message && opens_cycle) {
    message = std::make_unique<RowSeedData>();
    message->set_monotonic_time_usec(arrival_usec);
    message->set_source_index(static_cast<uint32_t>(connector));
  }
  // Still true, because false is reserved for a connector number out of range.
  if (!message) return true;
  for (const ConnectorSeedInput& input : inputs) {
    if (maps_to_row(input.planter_row, num_rows)) put_row(input, *message);
  }
  return true;
}

bool ConnectorSeedMessages::second_report(int connector, int num_rows, std::span<const ConnectorCountsInput> inputs,
                                          std::optional<uint8_t> voltage_x10, std::optional<uint8_t> current_x10,
                                          RowSeedData& out) {
  // Covers both a connector out of range and an empty slot, so the index below is valid and
  // message is not null.
  if (!pending(connector)) return false;
  // Moving empties the slot, so another second report returns false until an opening first report
  // arrives.
  std::unique_ptr<RowSeedData> message = std::move(pending_[static_cast<std::size_t>(connector)]);
  for (std::size_t position = 0; position < inputs.size(); ++position) {
    const ConnectorCountsInput& input = inputs[position];
    if (!maps_to_row(input.planter_row, num_rows)) continue;
    RowSeedData_RowSeedDataDetails* details = find_row(*message, position, input.planter_row);
    // Counts for a row that no first report added are dropped; no element is created for them.
    if (details != nullptr) fill_counts(input, *details);
  }
  // Tests whether a reading exists, not its value, so a reading of 0 is sent. With neither
  // reading, the status submessage is not created.
  if (voltage_x10) message->mutable_tessik_conn_status()->set_tk_voltage_x10(*voltage_x10);
  if (current_x10) message->mutable_tessik_conn_status()->set_tk_current_x10(*current_x10);
  out = std::move(*message);
  return true;
}
