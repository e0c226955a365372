// What the planter model reports at a fix: its part of the system location
// record (read back through the location builder), the location status
// packet, the planter location block, the GUI location packet and the swath
// log's position text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/control_model/location_model_fields.h"
#include "dataproc/control_model/planter_control_model.h"
#include "dataproc/planter_location/location_message.h"
#include "dataproc/planter_location/motion_peak_hold.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_location_packet.h"
#include "packets/planter_location_block.h"

namespace {

namespace pm = veltrin::planting::planter_model;
using veltrin::config::PlanterConfig;
using veltrin::protobuf::SystemLocationData;
using Planter = veltrin::config::PlanterConfig_Planter;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// Row spacing in inches; between neighbouring rows it makes 30 / 12 = 2.5 ft, the gap expected in
// the location block.
constexpr float kOutputsRowSpacing = 30.0f;
// The two exit lines lie 1.5 ft apart (-10.5 minus -12), which is the toolbar distance expected
// for dual frames.
constexpr float kOutputsExit1X = -12.0f;
constexpr float kOutputsExit2X = -10.5f;
// The x and y values differ, so a swap of the two coordinates would show in the GUI packet test.
constexpr uint32_t kOutputsMapX = 1'000'000'000;
constexpr uint32_t kOutputsMapY = 1'500'000'000;

// rows rows of 30 inches centred on the planter, one swath section each.
pm::PlanterModelConfig outputs_planter(int rows) {
  // Starts from zeroed parameters, so drive section kinds and serial drives are absent until a
  // test sets them.
  pm::PlanterModelConfig params{};
  params.row_count = static_cast<uint8_t>(rows);
  params.hitch_pivots = 1;
  params.frame_count = 1;
  params.row_spacing = kOutputsRowSpacing;
  params.effective_row_spacing = kOutputsRowSpacing;
  params.hitch_offset = {-6.0f, 0.0f, 0.0f};
  params.planter_offset = {-10.0f, 0.0f, 0.0f};
  params.exit1_offset = {kOutputsExit1X, 0.0f, 0.0f};
  params.exit2_offset = {kOutputsExit2X, 0.0f, 0.0f};
  for (int r = 0; r < pm::kPlanterModelRows; ++r) {
    const bool used = r < rows;
    // -1 marks a row without a drive section, a physical output or, below, a product section.
    params.row_drive_section[r] = -1;
    params.row_physical_output[r] = -1;
    params.row_swath_section[r] = used ? static_cast<int8_t>(r) : -1;
    params.row_exit[r] = 1;
    // Row 1 is inactive on purpose, so the block test can tell a row's active flag from its mere
    // presence.
    params.row_active[r] = used && r != 1 ? 1 : 0;
    // Centres the rows on the planter in feet: four rows lie at -3.75, -1.25, 1.25 and 3.75.
    params.row_lateral[r] = used ? (static_cast<float>(r) - (rows - 1) / 2.0f) * kOutputsRowSpacing / 12.0f : 0.0f;
    params.product[0].row_section[r] = -1;
    params.product[1].row_section[r] = -1;
  }
  params.swath_section_count = static_cast<uint8_t>(rows);
  return params;
}

// The state of the element at the head of the chain, with a full set of good flags. clear_flags
// takes away the ones a test wants missing, for example STATE_FORWARD for backing up.
pm::PlanterElementState outputs_root(float heading, float radius, uint8_t clear_flags = 0) {
  pm::PlanterElementState state;
  state.flags = pm::STATE_VALID | pm::STATE_GPS_VALID | pm::STATE_LOCATION_OK | pm::STATE_RADIUS_KNOWN |
                pm::STATE_HEADING_KNOWN | pm::STATE_FORWARD;
  // The & works on int, so the result is cast back to the width of the flags.
  state.flags = static_cast<uint8_t>(state.flags & ~clear_flags);
  state.clock_us = 20'000'000;
  state.gps_time_us = 1'700'000'000'000'000;
  state.heading = heading;
  state.radius = radius;
  state.speed = 6.5f;
  state.speed_check = 6.5f;
  state.interval_us = 100'000;
  state.scale = 0.25f;
  state.map_x = kOutputsMapX;
  state.map_y = kOutputsMapY;
  return state;
}

// Puts the elements in place without a GPS fix. The order matters: the configuration first, then
// the chain from the root, and last the attachments that hang on the chain.
void outputs_place(PlanterControlModel& model, const pm::PlanterModelConfig& params,
                   const pm::PlanterElementState& root) {
  model.core.set_configuration(params);
  model.core.update_chain(root);
  model.core.update_attachments();
}

// Sets the model's config directly and does not call configure(), so the core parameters stay as
// outputs_place set them. A test that needs both has to make them agree itself.
void outputs_use_config(PlanterControlModel& model, const PlanterConfig& config) {
  model.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                            std::make_shared<veltrin::config::CTDependencyList>());
}

// The model's fields run through the location builder, as the thread does.
SystemLocationData outputs_message(const PlanterControlModel& model, uint32_t system_mode = 0) {
  // The model fills the fields, apply() spreads them over the fix, the state and the control
  // input, and the builder turns these into the message. Tests thus see what ends up in the
  // message and not the fields in between.
  LocationModelFields fields;
  model.fill_system_location(fields);
  GpsFixRecord fix;
  PlanterControlState state;
  // The mode in the state is separate from the model's own. A test of mode-dependent output has to
  // set both to the same value.
  state.system_mode = system_mode;
  LocationControlInput control;
  fields.apply(fix, state, control);
  const MotionPeakHold gyro;
  const MotionPeakHold accel;
  SystemLocationData message;
  // The seed data are read from the model itself and do not pass through the fields. The two peak
  // holds are left as constructed.
  build_location_message({fix, state, model.rows.seeds, gyro, accel, control}, message);
  return message;
}

// Puts the given counts at the front and leaves the remaining rows at 0. The list must not be
// longer than kMaxPlanterRows, because std::copy does not check the room.
std::array<uint8_t, kMaxPlanterRows> outputs_counts(std::initializer_list<uint8_t> counts) {
  std::array<uint8_t, kMaxPlanterRows> out{};
  std::copy(counts.begin(), counts.end(), out.begin());
  return out;
}

// One heading and radius with the hundredths expected in the message. Where a field should be
// absent, its number is not compared and the test expects the default 0.
struct ElementFieldCase {
  const char* name;
  float heading;
  float radius;
  bool has_heading;
  uint32_t heading_x100;
  bool has_radius;
  int32_t radius_x100;
};

class ModelOutputsElementTest : public testing::TestWithParam<ElementFieldCase> {};

// Checks presence and value separately, since an absent field and a field holding 0 read the same.
TEST_P(ModelOutputsElementTest, GpsElementHeadingAndRadius) {
  const ElementFieldCase& c = GetParam();
  PlanterControlModel model;
  outputs_place(model, outputs_planter(4), outputs_root(c.heading, c.radius));
  const SystemLocationData message = outputs_message(model);
  EXPECT_EQ(message.gps_element().has_heading_x100(), c.has_heading);
  EXPECT_EQ(message.gps_element().heading_x100(), c.has_heading ? c.heading_x100 : 0u);
  EXPECT_EQ(message.gps_element().has_radius_x100(), c.has_radius);
  EXPECT_EQ(message.gps_element().radius_x100(), c.has_radius ? c.radius_x100 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelOutputsElementTest,
    testing::Values(ElementFieldCase{"heading_below_half_hundredth", 0.004f, 0.0f, false, 0, false, 0},
                    ElementFieldCase{"heading_rounds_up", 0.006f, -1.234f, true, 1, true, -123},
                    ElementFieldCase{"heading_to_full_circle", 359.996f, 1.235f, true, 36000, true, 124},
                    ElementFieldCase{"right_turn", 90.0f, -400.0f, true, 9000, true, -40000}),
    [](const testing::TestParamInfo<ElementFieldCase>& param_info) { return std::string(param_info.param.name); });

// A coordinate of exactly 0 is left out of the message. The longitude is independent of it and
// still sent.
TEST(ModelOutputsTest, PositionOfZeroLatitudeLeavesOnlyTheLongitude) {
  PlanterControlModel model;
  outputs_place(model, outputs_planter(4), outputs_root(10.0f, 0.0f));
  Comm::GpsFix fix;
  fix.gps_time = 1'700'000'000'000'000;
  fix.latitude = 0.0;
  fix.longitude = -93.25;
  // Gives the fix to the heading part only. The elements keep the place from outputs_place, which
  // is why the planter's own location still has both coordinates.
  model.heading.update(fix, 0, 0, 0, 1, 1, 0.0f, 5.0f, 5.0f, 0, 0, 0);
  const SystemLocationData message = outputs_message(model);
  EXPECT_FALSE(message.gps().location().has_latitude());
  EXPECT_EQ(message.gps().location().longitude(), -93.25);
  EXPECT_TRUE(message.planter_location().has_latitude());
  EXPECT_TRUE(message.planter_location().has_longitude());
}

// Clears and sets flags on the root and expects to find them in the message's status, having
// passed down the chain to the tractor.
TEST(ModelOutputsTest, DirectionFlagsComeFromTheTractorElement) {
  PlanterControlModel model;
  // Radius known and forward are cleared here, while heading known stays set as in outputs_root.
  pm::PlanterElementState root = outputs_root(10.0f, 50.0f, pm::STATE_RADIUS_KNOWN | pm::STATE_FORWARD);
  root.flags |= pm::STATE_HEADING_CORRECTED;
  outputs_place(model, outputs_planter(4), root);
  const SystemLocationData message = outputs_message(model);
  EXPECT_FALSE(message.status().radius_known_flag());
  // Tested by presence: the field is absent although the root state has STATE_HEADING_KNOWN.
  EXPECT_FALSE(message.status().has_heading_known_flag());
  EXPECT_TRUE(message.status().heading_corrected_flag());
  EXPECT_FALSE(message.status().forward());
}

// One system mode with both possible sources of the planting flag and the expected answer.
struct PlantingSourceCase {
  const char* name;
  uint32_t system_mode;
  bool sidedressing;
  int spacing_planting;
  bool planting;
};

class ModelOutputsPlantingTest : public testing::TestWithParam<PlantingSourceCase> {};

// In mode 2 the sidedress flag decides, and in mode 0 the seed data do. The message and the status
// packet must agree.
TEST_P(ModelOutputsPlantingTest, PlantingSourceBySystemMode) {
  const PlantingSourceCase& c = GetParam();
  PlanterControlModel model;
  outputs_place(model, outputs_planter(4), outputs_root(10.0f, 0.0f));
  model.set_system_mode(static_cast<int>(c.system_mode));
  model.sidedress.sidedressing = c.sidedressing;
  // The last argument is the planting flag of the seed data, the source used outside sidedress
  // mode.
  model.rows.seeds.set_spacing(1500, 0, c.spacing_planting);
  const SystemLocationData message = outputs_message(model, c.system_mode);
  // The field is sent only when the answer is no. When it is absent the getter returns true, so
  // the next line holds in both cases.
  EXPECT_EQ(message.status().has_system_planting(), !c.planting);
  EXPECT_EQ(message.status().system_planting(), c.planting);
  ThreadComm::DcSystemLocStatusPacket packet{};
  model.fill_location_status(packet);
  // The status packet carries the same answer in bit 0 of its flags.
  EXPECT_EQ(packet.flags & 1u, c.planting ? 1u : 0u);
}

// In the two cases that expect no planting, the source that should be ignored says yes, so reading
// the wrong one fails the test.
INSTANTIATE_TEST_SUITE_P(Cases, ModelOutputsPlantingTest,
                         testing::Values(PlantingSourceCase{"sidedress_flag_set", 2, true, 0, true},
                                         PlantingSourceCase{"sidedress_flag_clear", 2, false, 1, false},
                                         PlantingSourceCase{"seeds_planting", 0, false, 1, true},
                                         PlantingSourceCase{"seeds_not_planting", 0, true, 0, false}),
                         [](const testing::TestParamInfo<PlantingSourceCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// Expected rows and tanks as parallel lists in message order: entry i of one belongs to entry i of
// the other.
struct SampleRowsCase {
  const char* name;
  bool two_tanks;
  std::vector<int> rows;
  std::vector<int> tanks;
};

class ModelOutputsSampleRowsTest : public testing::TestWithParam<SampleRowsCase> {};

// An electric planter reports a sample of its rows as drives, and the commanded rates of the whole
// planter in control_status.
TEST_P(ModelOutputsSampleRowsTest, ElectricDrivesReportSixSampleRows) {
  const SampleRowsCase& c = GetParam();
  PlanterControlModel model;
  outputs_place(model, outputs_planter(16), outputs_root(10.0f, 0.0f));
  // Set by hand, because outputs_place gives the core its parameters without going through
  // configure().
  model.electric_drives = true;
  model.two_tanks = c.two_tanks;
  const SystemLocationData message = outputs_message(model);
  std::vector<int> rows;
  std::vector<int> tanks;
  for (const auto& drive : message.vr_drive()) {
    rows.push_back(drive.drive_index());
    // Tank 0 is not written to the message, so an absent index is read as 0 to keep the two lists
    // the same length.
    tanks.push_back(drive.has_tank_index() ? drive.tank_index() : 0);
    // Holds only if a tank index that is present is not 0.
    EXPECT_EQ(drive.has_tank_index(), drive.tank_index() != 0 && drive.has_tank_index());
    EXPECT_FALSE(drive.has_commanded_population());
  }
  EXPECT_EQ(rows, c.rows);
  EXPECT_EQ(tanks, c.tanks);
  EXPECT_EQ(message.control_status().commanded_population_d10_size(), 16);
  // The second tank's list has one entry per row when there are two tanks and is empty otherwise.
  EXPECT_EQ(message.control_status().ksort_tankb_commanded_population_d10_size(), c.two_tanks ? 16 : 0);
  EXPECT_EQ(message.vr_serial_drive_size(), 0);
}

// With one tank the samples are the first two, middle two and last two rows. With two tanks they
// are the first, middle and last row, each once per tank. Both ways make six.
INSTANTIATE_TEST_SUITE_P(Cases, ModelOutputsSampleRowsTest,
                         testing::Values(SampleRowsCase{"one_tank", false, {0, 1, 7, 8, 14, 15}, {0, 0, 0, 0, 0, 0}},
                                         SampleRowsCase{"two_tanks", true, {0, 0, 8, 8, 15, 15}, {0, 1, 0, 1, 0, 1}}),
                         [](const testing::TestParamInfo<SampleRowsCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The samples must follow the configured row count and not the state still held by a row's
// element.
TEST(ModelOutputsTest, RowsDroppedByANewConfigurationAreNoSamples) {
  PlanterControlModel model;
  model.electric_drives = true;
  pm::PlanterModelConfig params = outputs_planter(16);
  outputs_place(model, params, outputs_root(10.0f, 0.0f));
  params.row_count = 15;  // row 15's element keeps its last state
  // Placed a second time so that the core takes the smaller count. The first placing with 16 rows
  // is what gave row 15 a state.
  outputs_place(model, params, outputs_root(10.0f, 0.0f));
  const SystemLocationData message = outputs_message(model);
  std::vector<int> rows;
  for (const auto& drive : message.vr_drive()) rows.push_back(drive.drive_index());
  // The middle pair is n / 2 - 1 and n / 2 in whole numbers: 6 and 7 for 15 rows, where 16 rows
  // gave 7 and 8.
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 6, 7, 13, 14}));
  EXPECT_EQ(message.control_status().commanded_population_d10_size(), 15);
}

TEST(ModelOutputsTest, ElectricCommandedPopulationsInTens) {
  PlanterControlModel model;
  outputs_place(model, outputs_planter(4), outputs_root(10.0f, 0.0f));
  model.electric_drives = true;
  model.two_tanks = true;
  model.row_rates[2].tanks[0].commanded_rate = 34'996.0;
  model.row_rates[3].tanks[1].commanded_rate = 12'344.9;
  const SystemLocationData message = outputs_message(model);
  const auto& control = message.control_status();
  ASSERT_EQ(control.commanded_population_d10_size(), 4);
  EXPECT_EQ(control.commanded_population_d10(2), 3500u);
  // Row 3 has a rate in its second tank only. Its entry in the first list is still there as 0, so
  // a position in the list remains a row number.
  EXPECT_EQ(control.commanded_population_d10(3), 0u);
  ASSERT_EQ(control.ksort_tankb_commanded_population_d10_size(), 4);
  EXPECT_EQ(control.ksort_tankb_commanded_population_d10(3), 1234u);
}

// Sections 0 seeding, 1 fluid, 2 seeding and serial drives 0 and 1.
PlanterConfig outputs_section_config() {
  PlanterConfig config;
  auto* rates = config.mutable_variable_rate();
  for (const auto state : {DriveSection::VR_DRIVE_STATE_SEEDING, DriveSection::VR_DRIVE_STATE_FLUID,
                           DriveSection::VR_DRIVE_STATE_SEEDING}) {
    rates->add_planting_drive_section()->set_state(state);
  }
  // Two enabled serial drives, numbered separately from the drive sections above.
  for (int i = 0; i < 2; ++i) rates->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  return config;
}

// A planter without electric drives sends a list of drive sections and a list of serial drives,
// each with the index of its drive.
TEST(ModelOutputsTest, SectionDrivesThenSerialDrives) {
  PlanterControlModel model;
  outputs_use_config(model, outputs_section_config());
  pm::PlanterModelConfig params = outputs_planter(6);
  // Kind 1 goes with a seeding section and 2 with a fluid one. The values repeat the states in
  // outputs_section_config, because the config is not turned into parameters here.
  params.drive_section_kind[0] = 1;
  params.drive_section_kind[1] = 2;
  params.drive_section_kind[2] = 1;
  params.serial_drive_enabled[0] = 1;
  params.serial_drive_enabled[1] = 1;
  outputs_place(model, params, outputs_root(10.0f, 0.0f));
  model.drive_sections[0].tanks[0].commanded_rate = 32'000.4;
  model.drive_sections[1].tanks[0].commanded_rate = 5.04;
  // A next rate of 0 means there is nothing to announce, and the field is expected to be absent.
  model.drive_sections[1].tanks[0].next_rate = 0.0;
  model.drive_sections[3].tanks[0].commanded_rate = 30'000.0;  // absent drive
  model.serial_drives[1].commanded_rate = 28'000.5;
  const SystemLocationData message = outputs_message(model);

  ASSERT_EQ(message.vr_drive_size(), 3);
  EXPECT_EQ(message.vr_drive(0).drive_index(), 0);
  EXPECT_EQ(message.vr_drive(0).commanded_population(), 32'000u);
  EXPECT_FALSE(message.vr_drive(0).has_commanded_liquid_rate_x10());
  EXPECT_EQ(message.vr_drive(1).drive_index(), 1);
  // 5.04 times ten is 50.4 and is sent as 50.
  EXPECT_EQ(message.vr_drive(1).commanded_liquid_rate_x10(), 50u);
  EXPECT_FALSE(message.vr_drive(1).has_next_liquid_rate_x10());
  EXPECT_FALSE(message.vr_drive(1).has_commanded_population());
  EXPECT_EQ(message.vr_drive(2).drive_index(), 2);
  // Drive 2 is listed because it is configured, but its rate is 0, so the entry has no population.
  EXPECT_FALSE(message.vr_drive(2).has_commanded_population());
  ASSERT_EQ(message.vr_serial_drive_size(), 2);
  EXPECT_EQ(message.vr_serial_drive(0).drive_index(), 0);
  EXPECT_FALSE(message.vr_serial_drive(0).has_commanded_population());
  EXPECT_EQ(message.vr_serial_drive(1).drive_index(), 1);
  // 28,000.5 lies halfway and is rounded up.
  EXPECT_EQ(message.vr_serial_drive(1).commanded_population(), 28'001u);
  // The control status with its per-row rates belongs to electric drives and is not sent here.
  EXPECT_FALSE(message.has_control_status());
}

// The counterpart to the zero next rate above: one above 0 is sent in tenths, with 7.25 becoming
// 72.5 and then 73.
TEST(ModelOutputsTest, LiquidNextRateWhenAboveZero) {
  PlanterControlModel model;
  outputs_use_config(model, outputs_section_config());
  pm::PlanterModelConfig params = outputs_planter(6);
  // Only section 1 gets a kind. The config lists three sections, yet the message has one drive, so
  // the core parameters decide which drives are present.
  params.drive_section_kind[1] = 2;
  outputs_place(model, params, outputs_root(10.0f, 0.0f));
  model.drive_sections[1].tanks[0].commanded_rate = 5.04;
  model.drive_sections[1].tanks[0].next_rate = 7.25;
  const SystemLocationData message = outputs_message(model);
  ASSERT_EQ(message.vr_drive_size(), 1);
  EXPECT_EQ(message.vr_drive(0).next_liquid_rate_x10(), 73u);
}

// New seeds appear in the message only while a report has not been cleared.
TEST(ModelOutputsTest, NewSeedsOnlyAfterAReport) {
  PlanterControlModel model;
  outputs_place(model, outputs_planter(3), outputs_root(10.0f, 0.0f));
  model.rows.seeds.set_row_count(3);
  model.rows.seeds.add_new_seeds(outputs_counts({4, 0, 9, 7}), false);
  // Clears what was just added, so the message must have no seed list at all and not a list of
  // zeros.
  model.rows.seeds.clear_new_seeds();
  EXPECT_EQ(outputs_message(model).row_new_seeds_size(), 0);

  model.rows.seeds.add_new_seeds(outputs_counts({4, 0, 9, 7}), false);
  const SystemLocationData message = outputs_message(model);
  // Cut to the three configured rows, so the fourth count, 7, is dropped. The 0 of row 1 stays in,
  // as the position gives the row.
  EXPECT_EQ(std::vector<uint32_t>(message.row_new_seeds().begin(), message.row_new_seeds().end()),
            (std::vector<uint32_t>{4, 0, 9}));
  // No test line sets a spacing here, so 1500 is the value the seed data start with.
  EXPECT_EQ(message.planter_nominal_spacing(), 1500u);
  EXPECT_FALSE(message.has_planter_spacing_quality());
}

// The two masks with one bit per output. They are independent, so one may be set while the other
// is 0.
struct SwathMaskCase {
  const char* name;
  uint64_t commanded;
  uint64_t planting;
};

class ModelOutputsMaskTest : public testing::TestWithParam<SwathMaskCase> {};

// A mask of 0 is left out of the message, and reading it then gives 0 again.
TEST_P(ModelOutputsMaskTest, MasksSetOnlyWhenNotZero) {
  const SwathMaskCase& c = GetParam();
  PlanterControlModel model;
  outputs_place(model, outputs_planter(4), outputs_root(10.0f, 0.0f));
  model.rows.commanded_mask = c.commanded;
  model.rows.planting_mask = c.planting;
  const SystemLocationData message = outputs_message(model);
  EXPECT_EQ(message.has_swath_physical_commanded(), c.commanded != 0);
  EXPECT_EQ(message.swath_physical_commanded(), c.commanded);
  EXPECT_EQ(message.has_swath_physical_planting(), c.planting != 0);
  EXPECT_EQ(message.swath_physical_planting(), c.planting);
}

// Bit 53 lies beyond 32 bits, so a mask cut to a narrower type on its way to the message would
// fail.
INSTANTIATE_TEST_SUITE_P(Cases, ModelOutputsMaskTest,
                         testing::Values(SwathMaskCase{"none", 0, 0}, SwathMaskCase{"commanded_only", 0b1011, 0},
                                         SwathMaskCase{"both", 0b1, (uint64_t{1} << 53)}),
                         [](const testing::TestParamInfo<SwathMaskCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The status packet carries the turn radius with its sign and, for each configured row, the seeds
// added up over the reports.
TEST(ModelOutputsTest, LocationStatusCarriesRadiusAndRowSeeds) {
  PlanterControlModel model;
  outputs_place(model, outputs_planter(3), outputs_root(10.0f, -250.5f));
  model.rows.seeds.set_row_count(3);
  // The counts add up to 200 + 100 = 300 for row 0, more than one report's uint8_t can hold, so
  // the packet needs a wider counter.
  model.rows.seeds.add_new_seeds(outputs_counts({200, 0, 17, 33}), false);
  model.rows.seeds.add_new_seeds(outputs_counts({100, 0, 0, 33}), false);
  ThreadComm::DcSystemLocStatusPacket packet{};
  model.fill_location_status(packet);
  EXPECT_EQ(packet.flags, 0b10);  // radius known, not planting
  EXPECT_EQ(packet.turn_radius_ft, -250.5f);
  EXPECT_EQ(packet.new_seeds[0], 300);
  EXPECT_EQ(packet.new_seeds[1], 0);
  EXPECT_EQ(packet.new_seeds[2], 17);
  // Row 3 was given 33 twice, but with three rows set it lies outside the planter and stays 0.
  EXPECT_EQ(packet.new_seeds[3], 0);
}

// Checks that the elements, the rows and the spacing land in their own places in the block.
TEST(ModelOutputsTest, BlockCarriesElementsAndRows) {
  PlanterControlModel model;
  pm::PlanterModelConfig params = outputs_planter(4);
  outputs_place(model, params, outputs_root(30.0f, 0.0f));
  model.gps_flag_byte = 0x80;
  model.set_system_mode(1);
  PlanterLocationBlock block;
  // Initialised before the model fills it, as in the other block tests, so that what the model
  // does not write has a defined value.
  planter_location_block_init(block);
  model.fill_planter_location(block);

  // The root has STATE_LOCATION_OK, which is what makes the location reliable here.
  EXPECT_EQ(block.location_reliable, 1);
  EXPECT_EQ(block.nominal_spacing, 1500);
  EXPECT_EQ(block.gps_flag_byte, 0x80);
  EXPECT_EQ(block.zoom, 23);
  EXPECT_EQ(block.system_mode, 1);
  EXPECT_EQ(block.elements[0].x, model.core.tractor_origin().state.map_x);
  EXPECT_EQ(block.elements[3].y, model.core.hitch().state.map_y);
  EXPECT_EQ(block.elements[4].x, model.core.planter().state.map_x);
  EXPECT_EQ(block.extra_elements[5].x, model.core.exit_line(5).state.map_x);
  EXPECT_EQ(block.planter_heading, model.core.planter().state.heading);
  EXPECT_EQ(block.scale_element1, 0.25f);
  EXPECT_EQ(block.row_count, 4);
  EXPECT_EQ(block.first_row_type, static_cast<uint32_t>(pm::ELEMENT_ROW));
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(block.row_points[row].x, model.core.row(row).state.map_x);
    EXPECT_EQ(block.row_points[row].y, model.core.row(row).state.map_y);
    // Row 1 is the one outputs_planter makes inactive. It still has a point in the block.
    EXPECT_EQ(block.row_active[row], row == 1 ? 0 : 1);
    // The gap is the distance to the next row, 2.5 ft at 30 inches. The last row has no next one
    // and gets 0.
    EXPECT_EQ(block.row_gap_ft[row], row < 3 ? 2.5f : 0.0f);
  }
  // The first point past the row count must stay empty.
  EXPECT_EQ(block.row_points[4].x, 0u);
  EXPECT_EQ(block.spacing_ratio, 1);
  EXPECT_EQ(block.trailing, 0);
}

// With no rows there is no first row to name, so the type is 0 and not ELEMENT_ROW.
TEST(ModelOutputsTest, BlockWithoutRows) {
  PlanterControlModel model;
  outputs_place(model, outputs_planter(0), outputs_root(30.0f, 0.0f));
  PlanterLocationBlock block;
  planter_location_block_init(block);
  model.fill_planter_location(block);
  EXPECT_EQ(block.row_count, 0);
  EXPECT_EQ(block.first_row_type, 0u);
}

// An effective and a plain row spacing with the whole-number ratio expected in the block's 16-bit
// field.
struct SpacingRatioCase {
  const char* name;
  float effective;
  float row_spacing;
  int16_t ratio;
};

class ModelOutputsSpacingRatioTest : public testing::TestWithParam<SpacingRatioCase> {};

TEST_P(ModelOutputsSpacingRatioTest, RatioIsCutAndBounded) {
  const SpacingRatioCase& c = GetParam();
  PlanterControlModel model;
  pm::PlanterModelConfig params = outputs_planter(4);
  // Both spacings are replaced after outputs_planter has placed the rows, so only the ratio
  // changes and not the row positions.
  params.effective_row_spacing = c.effective;
  params.row_spacing = c.row_spacing;
  outputs_place(model, params, outputs_root(30.0f, 0.0f));
  PlanterLocationBlock block;
  planter_location_block_init(block);
  model.fill_planter_location(block);
  EXPECT_EQ(block.spacing_ratio, c.ratio);
}

// The ratio is effective by plain spacing with the fraction cut: 15 / 30 gives 0 and 60 / 15 gives
// 4. A plain spacing of 0 or less gives 0, and quotients beyond the field's range stop at 32767 or
// -32768.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelOutputsSpacingRatioTest,
    testing::Values(SpacingRatioCase{"equal", 30.0f, 30.0f, 1}, SpacingRatioCase{"half_cuts_to_zero", 15.0f, 30.0f, 0},
                    SpacingRatioCase{"twin_rows", 60.0f, 15.0f, 4}, SpacingRatioCase{"no_row_spacing", 30.0f, 0.0f, 0},
                    SpacingRatioCase{"negative_row_spacing", 30.0f, -1.0f, 0},
                    SpacingRatioCase{"above_range", 1e6f, 1.0f, 32767},
                    SpacingRatioCase{"below_range", -1e6f, 1.0f, -32768}),
    [](const testing::TestParamInfo<SpacingRatioCase>& param_info) { return std::string(param_info.param.name); });

// A frame type and system mode with the toolbar distance in feet that should result.
struct ToolbarCase {
  const char* name;
  Planter::FrameType frame;
  int system_mode;
  float distance_ft;
};

class ModelOutputsToolbarTest : public testing::TestWithParam<ToolbarCase> {};

// The frame type comes from the config and the exit lines from the core parameters, so the test
// has to supply both.
TEST_P(ModelOutputsToolbarTest, ToolbarDistanceOnlyForDualFrames) {
  const ToolbarCase& c = GetParam();
  PlanterControlModel model;
  PlanterConfig config;
  config.mutable_planter()->set_frame_type(c.frame);
  outputs_use_config(model, config);
  outputs_place(model, outputs_planter(4), outputs_root(30.0f, 0.0f));
  model.set_system_mode(c.system_mode);
  PlanterLocationBlock block;
  planter_location_block_init(block);
  model.fill_planter_location(block);
  EXPECT_EQ(block.toolbar_distance_ft, c.distance_ft);
}

// Both dual frames give the 1.5 ft between the exit lines. In mode 2 even a dual frame gives 0, as
// do the other two frame types.
INSTANTIATE_TEST_SUITE_P(Cases, ModelOutputsToolbarTest,
                         testing::Values(ToolbarCase{"dual_front", Planter::FRAME_TYPE_DUAL_FRONT, 0, 1.5f},
                                         ToolbarCase{"dual_rear", Planter::FRAME_TYPE_DUAL_REAR, 1, 1.5f},
                                         ToolbarCase{"dual_front_sidedress", Planter::FRAME_TYPE_DUAL_FRONT, 2, 0.0f},
                                         ToolbarCase{"center_trailing", Planter::FRAME_TYPE_CENTER_TRAILING, 0, 0.0f},
                                         ToolbarCase{"single", Planter::FRAME_TYPE_SINGLE, 0, 0.0f}),
                         [](const testing::TestParamInfo<ToolbarCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The state that decides which rows count as planting, with the bytes expected for three rows and
// for the model as a whole.
struct RowPlantingCase {
  const char* name;
  bool forward;
  int system_mode;
  bool sidedressing;
  std::array<uint8_t, 3> planting;
  uint8_t model_planting;
};

class ModelOutputsRowPlantingTest : public testing::TestWithParam<RowPlantingCase> {};

TEST_P(ModelOutputsRowPlantingTest, RowPlantingBytes) {
  const RowPlantingCase& c = GetParam();
  PlanterControlModel model;
  // Backing up is made by clearing STATE_FORWARD on the root.
  outputs_place(model, outputs_planter(3), outputs_root(30.0f, 0.0f, c.forward ? 0 : pm::STATE_FORWARD));
  model.set_system_mode(c.system_mode);
  model.sidedress.sidedressing = c.sidedressing;
  model.rows.seeds.set_row_count(3);
  // Only row 1 has seeds, so a row byte that is set elsewhere must come from sidedressing.
  model.rows.seeds.add_new_seeds(outputs_counts({0, 5, 0}), true);
  PlanterLocationBlock block;
  planter_location_block_init(block);
  model.fill_planter_location(block);
  EXPECT_EQ((std::array<uint8_t, 3>{block.row_planting[0], block.row_planting[1], block.row_planting[2]}), c.planting);
  // A row past the count stays 0 even when sidedressing sets the three real ones.
  EXPECT_EQ(block.row_planting[3], 0);
  EXPECT_EQ(block.model_planting, c.model_planting);
}

// Backing up hides the seed marks, but sidedressing sets the rows even then. Mode 2 without the
// sidedressing flag falls back to the seed marks.
INSTANTIATE_TEST_SUITE_P(Cases, ModelOutputsRowPlantingTest,
                         testing::Values(RowPlantingCase{"forward_marks", true, 0, false, {0, 1, 0}, 0},
                                         RowPlantingCase{"backing_up", false, 0, false, {0, 0, 0}, 0},
                                         RowPlantingCase{"sidedressing_forces_every_row", false, 2, true, {1, 1, 1}, 1},
                                         RowPlantingCase{"sidedress_without_flag", true, 2, false, {0, 1, 0}, 0}),
                         [](const testing::TestParamInfo<RowPlantingCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The packet holds three points in this order: the GPS element, the tractor and the planter.
TEST(ModelOutputsTest, GuiLocationCarriesThreeElements) {
  PlanterControlModel model;
  outputs_place(model, outputs_planter(4), outputs_root(45.0f, 0.0f, pm::STATE_LOCATION_OK));
  GuiPlanterLocationPacket packet{};
  // Preset to the opposite of what is expected, so the 0 below shows that the model wrote the
  // field.
  packet.location_reliable = 1;
  model.fill_gui_location(packet);
  EXPECT_EQ(packet.location_reliable, 0);
  // The first point is the root's own position, unchanged by the chain.
  EXPECT_EQ(packet.points[0][0], kOutputsMapX);
  EXPECT_EQ(packet.points[0][1], kOutputsMapY);
  EXPECT_EQ(packet.points[1][0], model.core.tractor_origin().state.map_x);
  EXPECT_EQ(packet.points[2][1], model.core.planter().state.map_y);
  EXPECT_EQ(packet.heading_element1, model.core.tractor_origin().state.heading);
  EXPECT_EQ(packet.heading_element5, model.core.planter().state.heading);
  EXPECT_EQ(packet.speed_element1_mph, 6.5f);
  EXPECT_EQ(packet.scale_element1, 0.25f);
  EXPECT_EQ(packet.zoom, 23);
}

// Checks the text form of the position: time, map x and y, heading, and two closing numbers.
TEST(ModelOutputsTest, SwathPositionLineFromTheLatestFix) {
  PlanterControlModel model;
  Comm::GpsFix fix;
  // The part below a second is 12,345 microseconds, which must be written as .012345; without the
  // leading zero the time would be wrong.
  fix.gps_time = 1'700'000'000'012'345;
  fix.latitude = 41.5;
  fix.longitude = -93.25;
  model.heading.update(fix, 0, 0, 0, 1, 1, 0.0f, 5.0f, 5.0f, 0, 0, 0);
  const auto& root = model.heading.root();
  char expected[96];
  // Map position and heading are taken from the root, because the model computes them from the
  // fix. The test thus checks the layout of the line and not the projection.
  std::snprintf(expected, sizeof expected, "1700000000.012345,%d,%d,%.4f,1,0", static_cast<int>(root.map_x),
                static_cast<int>(root.map_y), static_cast<double>(root.heading));
  EXPECT_EQ(model.swath_position_line(), expected);
}

}  // namespace
