// The records the planter model fills at each fix for those outside the
// planter control thread: its part of the system location record, the
// location status packet, the planter location block, the GUI location
// packet and the leading text of the swath log line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/control_model/location_model_fields.h"
#include "dataproc/control_model/planter_control_model.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_location_packet.h"
#include "packets/planter_location_block.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::planting::planter_model::PlanterElement;
using veltrin::planting::planter_model::PlanterElementState;
using enum veltrin::planting::planter_model::PlanterStateFlag;
using Planter = veltrin::config::PlanterConfig_Planter;

// The planter location block and the GUI packet both report this value next to their map_x and
// map_y points, so a change here reaches both readers at once.
constexpr int32_t kMapZoom = 23;
// Bit 1 of the status packet's flags, value 2. Bit 0 is the planting source, so a planting model
// with a known radius sends 3.
constexpr uint8_t kRadiusKnownStatusBit = 1u << 1;

// Copies the element's map position at the time of the call; later fixes do not move a point
// already written to a block.
BlockPoint point_of(const PlanterElement& element) { return {element.state.map_x, element.state.map_y}; }

// The planter's frame in use: the sidedress frame in the sidedress set-up.
Planter::FrameType frame_type(const PlanterConfig& config) {
  // The choice follows the configured rate mode, not the model's system_mode, which
  // fill_planter_location tests separately when it works out the toolbar distance.
  const bool sidedress =
      config.variable_rate().config_mode() == veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
  return sidedress ? config.sidedress().frame_type() : config.planter().frame_type();
}

// effective / row spacing cut to 16 bits; 0 without a row spacing.
int16_t spacing_ratio(float effective_spacing, float row_spacing) {
  // Written as a negated comparison so that a NaN spacing is turned away together with zero and
  // negative ones.
  if (!(row_spacing > 0.0f)) return 0;
  // Cuts toward zero without rounding: 4.5 over 2.5 is 1.8 and gives 1, while 5.0 over 2.5 gives
  // 2.
  const double ratio = std::trunc(static_cast<double>(effective_spacing) / row_spacing);
  // std::clamp would pass a NaN through, and converting that to an integer is undefined, so it has
  // to be caught before the cast.
  if (std::isnan(ratio)) return 0;
  // Limits the value before the cast, because converting a double outside the int16_t range is
  // undefined. A ratio of 40000 becomes 32767.
  return static_cast<int16_t>(std::clamp(ratio, static_cast<double>(std::numeric_limits<int16_t>::min()),
                                         static_cast<double>(std::numeric_limits<int16_t>::max())));
}

// Bounds the core's row count for the loops below, which index arrays by row. A negative count
// gives 0 and the loops do nothing.
int model_rows(const PlanterControlModel& model) { return std::clamp(model.core.row_count(), 0, kMaxPlanterRows); }

// Walks the record's row slots, not the model's rows, so slots past the last row are written as
// not present and keep nothing from an earlier fix.
void fill_row_drives(const PlanterControlModel& model, LocationModelFields& out) {
  out.kind = model.two_tanks ? DriveKind::kTwoTankRowDrives : DriveKind::kRowDrives;
  const int rows = model_rows(model);
  for (int row = 0; row < kLocationRowDrives; ++row) {
    // The range test must stay first: it stops core.row() from being asked for a row the model
    // does not have.
    const bool present = row < rows && model.core.row(row).state.has(STATE_VALID);
    const ModelDriveRates& rates = model.row_rates[static_cast<std::size_t>(row)];
    out.rows[static_cast<std::size_t>(row)] = {present, present, rates.tanks[0].commanded_rate,
                                               rates.tanks[1].commanded_rate};
  }
}

// Counterpart of fill_row_drives for planters without electric drives. Only tanks[0] of each
// section is reported, and the serial drives go into a list of their own.
void fill_section_drives(const PlanterControlModel& model, LocationModelFields& out) {
  out.kind = DriveKind::kSectionDrives;
  const PlanterConfig& config = model.config.config();
  for (int index = 0; index < kLocationSectionDrives; ++index) {
    const ModelTankRates& tank = model.drive_sections[static_cast<std::size_t>(index)].tanks[0];
    // The braces fill the entry by position, so the order here must follow the field order of the
    // record. The commanded rate goes into two neighbouring fields, the next rate into the last.
    out.sections[static_cast<std::size_t>(index)] = {model.core.drive_section(index).state.has(STATE_VALID),
                                                     veltrin::config::is_liquid_or_granular_drive(config, index),
                                                     tank.commanded_rate, tank.commanded_rate, tank.next_rate};
  }
  for (int index = 0; index < kLocationSerialDrives; ++index) {
    out.serial_drives[static_cast<std::size_t>(index)] = {
        model.core.serial_drive(index).state.has(STATE_VALID),
        model.serial_drives[static_cast<std::size_t>(index)].commanded_rate};
  }
}

}  // namespace

// Collects one fix from several elements: state flags from the tractor origin, heading and radius
// from the antenna, pixel position from the planter. Only the drive list that matches out.kind is
// written; the other is left as the caller passed it.
void PlanterControlModel::fill_system_location(LocationModelFields& out) const {
  out.latitude = heading.latitude();
  out.longitude = heading.longitude();
  const PlanterElementState& tractor = core.tractor_origin().state;
  out.radius_known = tractor.has(STATE_RADIUS_KNOWN);
  out.heading_known = tractor.has(STATE_HEADING_KNOWN);
  out.heading_corrected = tractor.has(STATE_HEADING_CORRECTED);
  out.forward = tractor.has(STATE_FORWARD);
  // Takes the flag as it stands, without the system_mode test that planting_source() makes.
  out.own_planting = sidedress.sidedressing;
  out.heading_deg = core.antenna().state.heading;
  out.radius_ft = core.antenna().state.radius;
  out.planter_pixel_x = core.planter().state.map_x;
  out.planter_pixel_y = core.planter().state.map_y;
  out.swath_commanded = rows.commanded_mask;
  out.swath_planting = rows.planting_mask;
  out.num_rows = model_rows(*this);
  // configure() sets this flag from the configuration, so the record's drive kind changes with a
  // new configuration and not from fix to fix.
  if (electric_drives) {
    fill_row_drives(*this, out);
  } else {
    fill_section_drives(*this, out);
  }
}

// Writes seed entries for the model's rows only; later entries keep what the caller put there.
void PlanterControlModel::fill_location_status(ThreadComm::DcSystemLocStatusPacket& packet) const {
  const PlanterElementState& antenna = core.antenna().state;
  packet.flags = static_cast<uint8_t>((planting_source() ? 1u : 0u) |
                                      (antenna.has(STATE_RADIUS_KNOWN) ? kRadiusKnownStatusBit : 0u));
  packet.turn_radius_ft = antenna.radius;
  for (int row = 0; row < model_rows(*this); ++row) {
    packet.new_seeds[row] = static_cast<uint16_t>(rows.seeds.count(row));
  }
}

// Fills the block from the core, the heading tracker, the seeds and the parameters. Row arrays are
// written up to row_count, so a reader must not look past that count.
void PlanterControlModel::fill_planter_location(PlanterLocationBlock& block) const {
  const PlanterElementState& tractor = core.tractor_origin().state;
  const veltrin::planting::planter_model::PlanterModelConfig& model_params = params();
  block.location_reliable = location_reliable() ? 1 : 0;
  block.flag_bit7 = tractor.has(STATE_SOURCE_FLAG) ? 1 : 0;
  block.gps_flag_byte = gps_flag_byte;
  block.latitude = heading.latitude();
  block.longitude = heading.longitude();
  // The slots run one below the numbers in the field names: the tractor origin in slot 0 is the
  // element1 of heading_element1, and the hitch in slot 3 is the element4 of heading_element4.
  block.elements[0] = point_of(core.tractor_origin());
  block.elements[1] = point_of(core.articulation_joint());
  block.elements[2] = point_of(core.rear_section());
  block.elements[3] = point_of(core.hitch());
  block.elements[4] = point_of(core.planter());
  for (int i = 0; i < veltrin::planting::planter_model::kPlanterModelExitLines; ++i) {
    block.extra_elements[i] = point_of(core.exit_line(i));
  }
  block.heading_element1 = tractor.heading;
  block.heading_element4 = core.hitch().state.heading;
  block.planter_heading = core.planter().state.heading;
  block.scale_element1 = tractor.scale;
  block.zoom = kMapZoom;
  block.nominal_spacing = static_cast<uint16_t>(rows.seeds.nominal_spacing());
  const int row_count = model_rows(*this);
  block.row_count = static_cast<uint8_t>(row_count);
  // Row 0 is read only when the model has a row; an empty planter reports type 0.
  block.first_row_type = row_count > 0 ? static_cast<uint32_t>(core.row(0).type) : 0;
  const bool planting = planting_source();
  // While sidedressing in sidedress mode, each row is reported as planting whatever the seeds say.
  // Otherwise a row needs both forward travel and its seed mark.
  const bool all_rows_planting = system_mode == kSidedressMode && sidedress.sidedressing;
  const bool forward = tractor.has(STATE_FORWARD);
  for (int row = 0; row < row_count; ++row) {
    block.row_points[row] = point_of(core.row(row));
    block.row_planting[row] = all_rows_planting || (forward && rows.seeds.marked(row)) ? 1 : 0;
    block.row_active[row] = model_params.row_active[row] != 0 ? 1 : 0;
    // Distance to the next row, so the last row has none and gets 0. Laterals of -2.5, 0 and 2.5
    // give gaps of 2.5, 2.5 and 0.
    block.row_gap_ft[row] =
        row + 1 < row_count ? model_params.row_lateral[row + 1] - model_params.row_lateral[row] : 0.0f;
  }
  block.spacing_ratio = spacing_ratio(model_params.effective_row_spacing, model_params.row_spacing);
  const Planter::FrameType frame = frame_type(config.config());
  const bool two_toolbars = frame == Planter::FRAME_TYPE_DUAL_FRONT || frame == Planter::FRAME_TYPE_DUAL_REAR;
  // Only dual frames have two toolbars to measure between. The absolute value makes the result
  // independent of which exit line lies ahead: offsets of -2 and -7 give 5.
  block.toolbar_distance_ft = two_toolbars && system_mode != kSidedressMode
                                  ? std::fabs(model_params.exit1_offset.x - model_params.exit2_offset.x)
                                  : 0.0f;
  block.model_planting = planting ? 1 : 0;
  block.system_mode = static_cast<uint8_t>(system_mode);
  block.trailing = 0;
}

// Sends three points and the values that go with them. The planter is point 2 here but slot 4 in
// the planter location block, so indexes cannot be carried from one to the other.
void PlanterControlModel::fill_gui_location(GuiPlanterLocationPacket& packet) const {
  const PlanterElementState& tractor = core.tractor_origin().state;
  packet.location_reliable = location_reliable() ? 1 : 0;
  const PlanterElement* shown[] = {&core.antenna(), &core.tractor_origin(), &core.planter()};
  for (int i = 0; i < 3; ++i) {
    packet.points[i][0] = shown[i]->state.map_x;
    packet.points[i][1] = shown[i]->state.map_y;
  }
  packet.heading_element1 = tractor.heading;
  packet.heading_element5 = core.planter().state.heading;
  packet.speed_element1_mph = tractor.speed;
  packet.scale_element1 = tractor.scale;
  packet.zoom = kMapZoom;
}

// Time, position and heading come from the heading tracker's root state, not from the core's
// elements.
std::string PlanterControlModel::swath_position_line() const {
  const PlanterElementState& root = heading.root();
  char line[96];
  // The microseconds are padded to six digits, since otherwise 42 us after second 5 would read
  // 5.42 and not 5.000042. Map positions lose their fraction, and snprintf keeps the text within
  // the buffer.
  std::snprintf(line, sizeof line, "%d.%06d,%d,%d,%.4f,%d,%d", static_cast<int>(root.gps_time_us / 1'000'000),
                static_cast<int>(root.gps_time_us % 1'000'000), static_cast<int>(root.map_x),
                static_cast<int>(root.map_y), static_cast<double>(root.heading), heading.is_forward(),
                heading.heading_adjusted());
  return line;
}
