// What the population monitors send, each only when it changed: the status
// record to the GUI, the set points and misplaced-seed thresholds to the
// Tessik Connectors, the set point to the planter control thread and the
// target spacing to the mapping control thread.
#include <cstring>
#include <memory>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config_manager/change_classes.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/population_monitor/population_rules.h"
#include "dataproc/population/population_units.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/gui_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population;
using veltrin::config::RyzelCrop;

constexpr int32_t kSendsTestStandMode = 4;
constexpr int kSpecificSetPoints = 4;

// Set points go to the Tessik Connectors only outside the test stand and without electric drives.
bool sends_to_connectors(const PopulationContext& context) {
  return context.system_mode != kSendsTestStandMode && !ThreadComm::has_electric_drives(context.config);
}

// Reads assigned_rows without a bounds check, so callers test in_lists first.
bool assigned(const PlanterConfig_Population& population, int index) {
  return population.assigned_rows(index) != PlanterConfig_Population::ASSIGNED_ROWS_NONE;
}

void copy_row_list(const PlanterConfig_Population& population, int index, std::span<uint8_t> rows) {
  const auto* active = index < population.row_list_size() ? &population.row_list(index).row_active() : nullptr;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // A missing or short list yields 0 for the remaining rows, so every byte of the slot is
    // written.
    rows[static_cast<std::size_t>(r)] = active != nullptr && r < active->size() && active->Get(r) ? 1 : 0;
  }
}

// The index every list of a specific-rows set point reaches.
bool in_lists(const PlanterConfig_Population& population, int index) {
  return index < population.row_list_size() && index < population.set_point_size() &&
         index < population.assigned_rows_size();
}

}  // namespace

// Builds the whole command before comparing it, so a change in a row list alone is enough to send
// it again. Slot 0 carries the record's set point; in specific-rows mode the other configured set
// points follow it.
void PopulationMonitor::population_send_set_points(const PopulationContext& context, bool force) {
  if (!sends_to_connectors(context)) return;
  const PlanterConfig_Population& population = context.config.population();
  SetPointsCommand command;
  // A slot left at -1 holds no set point.
  command.set_points = {record_.set_point, -1.0, -1.0, -1.0};
  if (population.mode() == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS) {
    // Finds the first assigned entry equal to the record's set point. If none matches, entry 0
    // supplies the row list.
    int first = 0;
    for (int i = 0; i < kSpecificSetPoints; ++i) {
      if (in_lists(population, i) && population.set_point(i) == record_.set_point && assigned(population, i)) {
        first = i;
        break;
      }
    }
    copy_row_list(population, first, command.rows[0]);
    std::size_t slot = 1;
    for (int k = 0; k < kSpecificSetPoints && slot < command.set_points.size(); ++k) {
      // Slots are filled without gaps. With 30000, 32000, 0 and 34000 all assigned and 32000 the
      // record's set point, the slots become 32000, 30000, 34000 and -1.
      if (k == first || !in_lists(population, k) || !(population.set_point(k) > 0.0) || !assigned(population, k))
        continue;
      command.set_points[slot] = population.set_point(k);
      copy_row_list(population, k, command.rows[slot]);
      ++slot;
    }
  } else {
    // In the other modes one set point covers the whole row array, including entries past the rows
    // in use.
    command.rows[0].fill(1);
  }
  if (!force && command == sent_set_points_) return;
  sent_set_points_ = command;
  auto* packet = new ThreadComm::comm_in_tk_set_population_set_points_cmd();
  // The copy lengths come from the packet's arrays, so the command's arrays must never be smaller
  // than those.
  std::memcpy(packet->set_points, command.set_points.data(), sizeof packet->set_points);
  for (std::size_t slot = 0; slot < command.rows.size(); ++slot)
    std::memcpy(packet->rows[slot], command.rows[slot].data(), sizeof packet->rows[slot]);
  ThreadComm::post_comm_in(packet);
}

// Converts the crop's misplacement distances from inches to whole percentages of the target seed
// spacing, so a new set point or row spacing can change them without a change of crop.
void PopulationMonitor::population_send_mp_thresholds(const PopulationContext& context, bool force) {
  if (!sends_to_connectors(context)) {
    record_.misplacement_disabled = 0;
    return;
  }
  const PlanterConfig& config = context.config;
  const auto& crop = veltrin::config::active_crop(config);
  const float row_spacing = config.planter().effective_row_spacing();
  double spacing = record_.target_spacing_ft;
  // When the row spacing differs from the one last used here, the record's target spacing may
  // still rest on the old value, so it is worked out again from the set point.
  if (row_spacing != thresholds_row_spacing_ && record_.set_point > 0.0 && row_spacing > 0.0f) {
    spacing = population_spacing_ft(record_.set_point, row_spacing);
    thresholds_row_spacing_ = row_spacing;
  }
  Thresholds thresholds;
  // Without a known spacing both percentages stay 0.
  if (spacing > 0.0 && spacing != kNoTargetSpacingFt) {
    // Adding 0.5 before the cast rounds to the nearest percent. At a spacing of 0.5 ft, or 6 in, a
    // threshold of 1.5 in gives 25 and one of 2 in gives 33.
    thresholds.moderate_pct =
        static_cast<int32_t>(crop.moderate_misplacement_threshold() * 100.0 / (spacing * 12.0) + 0.5);
    thresholds.severe_pct = static_cast<int32_t>(crop.severe_misplacement_threshold() * 100.0 / (spacing * 12.0) + 0.5);
  }
  const auto type = crop.ryzel().type();
  // A severe threshold longer than the spacing disables the check: 7 in is about 0.583 ft, more
  // than a spacing of 0.5 ft. Beans and cotton disable it at any spacing.
  thresholds.disabled = (spacing > 0.0 && crop.severe_misplacement_threshold() / 12.0 > spacing) ||
                                type == RyzelCrop::TYPE_BEANS || type == RyzelCrop::TYPE_COTTON
                            ? 1
                            : 0;
  // Stored before the unchanged check, so the record follows the crop and spacing even when no
  // packet goes out.
  record_.misplacement_disabled = static_cast<uint8_t>(thresholds.disabled);
  if (!force && thresholds == sent_thresholds_) return;
  if (population_log_on()) {
    debug_printf(DLOG_TS "Population set-point:  %.0lf, %.3f, %d, %d, %d\n", get_current_time_us(), record_.set_point,
                 spacing, thresholds.moderate_pct, thresholds.severe_pct, thresholds.disabled);
  }
  sent_thresholds_ = thresholds;
  ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_set_mp_thresholds_cmd(
      thresholds.moderate_pct, thresholds.severe_pct, thresholds.disabled));
}

void PopulationMonitor::population_status_send() {
  // The comparison covers padding bytes too. The copy below is therefore a memcpy, which carries
  // the padding along; a member-wise assignment need not, and equal records could then look
  // different.
  if (std::memcmp(&record_, &sent_, sizeof record_) == 0) return;
  post_gui_block(GUI_DATA_IN_ROW_POPULATION, record_);
  std::memcpy(&sent_, &record_, sizeof record_);
}

void PopulationMonitor::population_set_point_to_planter_control() {
  // The remembered value starts at -1, so a first set point of 0 is still sent.
  if (record_.set_point == sent_planter_set_point_) return;
  sent_planter_set_point_ = record_.set_point;
  auto* packet = static_cast<PlanterControlSetPointPacket*>(
      ThreadComm::planter_control_in_alloc(sizeof(PlanterControlSetPointPacket)));
  *packet = {PLANTER_CONTROL_IN_POPULATION_SET_POINT, record_.set_point};
  ThreadComm::planter_control_in_post(packet);
}

void PopulationMonitor::population_spacing_to_mapping(float spacing_ft) {
  // Compared exactly, so the smallest change of spacing is sent. set_points_update and reset can
  // therefore call this every time.
  if (spacing_ft == sent_spacing_) return;
  sent_spacing_ = spacing_ft;
  auto* packet =
      static_cast<MappingControlFloatPacket*>(ThreadComm::mapping_control_in_alloc(sizeof(MappingControlFloatPacket)));
  *packet = {MAPPING_CONTROL_IN_TARGET_SEED_SPACING, spacing_ft};
  ThreadComm::mapping_control_in_post(packet);
}
