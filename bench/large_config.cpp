// Building the large configuration of the benchmarks.
#include "large_config.h"

#include <string>

namespace {

using namespace veltrin::config;

// Fills protobuf messages with fixed values that depend on loop indexes and arguments alone, so
// repeated calls give equal content. full_planter_config fills the top-level settings and lets
// fill_crop complete each crop. valid_full_planter_config starts from that result and overwrites
// selected settings and row lists. full_client_tree stands apart and spreads a requested number of
// fields over a fixed set of clients and farms.
constexpr int kLargeConfigRows = 54;
constexpr int kCrops = 10;
constexpr int kClients = 10;
constexpr int kFarmsPerClient = 5;

// Appends one value per row and does not clear first, so the list has to be empty for its length
// to end at 54. The value goes to Add unchanged for every row.
template <typename List, typename Value>
void fill(List* list, Value value) {
  for (int row = 0; row < kLargeConfigRows; ++row) list->Add(value);
}

void fill_crop(PlanterConfig_Crop* crop, int index) {
  crop->mutable_ryzel()->set_id(index);
  crop->mutable_ryzel()->set_name("Crop " + std::to_string(index));
  crop->mutable_ryzel()->set_type(index % 2 == 0 ? RyzelCrop::TYPE_CORN : RyzelCrop::TYPE_BEANS);
  // Crop 0 alone is active, and the types alternate, with even indexes as corn and odd ones as
  // beans.
  crop->set_active(index == 0);
  crop->set_averaging_window_size(300 + index);
  crop->set_spacing_alert_limit(93);
  PlanterConfig_Planter* planter = crop->mutable_planter_config()->mutable_planter();
  planter->set_active_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  fill(planter->mutable_row_active(), true);
  planter->mutable_exit1_offset()->set_x(-18);
  planter->set_exit1_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  crop->mutable_planter_config()->mutable_swath_control()->set_coverage_pattern(
      PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50);
  crop->mutable_planter_config()->mutable_swath_control()->set_coverage_offset(50);
  crop->mutable_planter_config()->mutable_kalvorn()->set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  fill(crop->mutable_planter_config()->mutable_kalvorn()->mutable_row_enabled(), true);
  crop->mutable_vr_drive()->add_tank()->set_default_population(32000);
  crop->mutable_vr_drive()->add_tank()->set_default_population(34000);
  crop->mutable_serial_drive()->set_base_population(32000);
  for (int h = 0; h < 4; ++h) {
    PlanterConfig_Crop_SeedHybrid* hybrid = crop->add_seed_hybrid();
    // The ids 1000 to 1003 depend on the hybrid alone, so they repeat in every crop.
    hybrid->mutable_ryzel()->set_id(1000 + h);
    hybrid->mutable_ryzel()->set_name("Hybrid " + std::to_string(h));
    hybrid->mutable_ryzel()->mutable_company()->set_name("Seed Company");
    hybrid->set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM);
    // Deals the rows out in turn, so each row belongs to exactly one hybrid: hybrid 1 takes rows
    // 1, 5 and so on up to 53. Hybrids 0 and 1 get 14 rows, 2 and 3 get 13.
    for (int row = 0; row < kLargeConfigRows; ++row) hybrid->add_row_active(row % 4 == h);
    hybrid->set_lot_number("LOT-" + std::to_string(h));
    // The index is the position of the hybrid just added, so all four are listed as active.
    crop->add_seed_active_index(h);
  }
  crop->add_product()->set_flow_alert(90);
  crop->add_product()->set_flow_alert(85);
}

}  // namespace

using namespace veltrin::config;

PlanterConfig full_planter_config() {
  PlanterConfig config;
  config.mutable_gps()->set_make("Receiver");
  config.mutable_tractor()->mutable_gps_offset()->set_y(3.5f);
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_num_rows(kLargeConfigRows);
  planter->set_row_spacing(20);
  fill(planter->mutable_row_active(), true);
  fill(planter->mutable_row_exit_location(), 1u);
  fill(planter->mutable_row_y_offset(), 0.25f);
  fill(planter->mutable_row_tk_output(), -1);
  PlanterConfig_Population* population = config.mutable_population();
  for (int i = 0; i < 8; ++i) {
    population->add_set_point(30000 + 1000 * i);
    population->add_assigned_rows(PlanterConfig_Population::ASSIGNED_ROWS_CUSTOM);
    // Lists with an even index claim all rows and odd ones claim none, so each row is under set
    // points 0, 2, 4 and 6 at once. valid_full_planter_config rewrites these lists.
    fill(population->add_row_list()->mutable_row_active(), i % 2 == 0);
  }
  PlanterConfig_VariableRate* variable_rate = config.mutable_variable_rate();
  fill(variable_rate->mutable_row_section(), 3);
  for (int i = 0; i < 6; ++i) {
    PlanterConfig_VariableRate_DriveSection* drive = variable_rate->add_planting_drive_section();
    drive->set_state(PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
    // The two tanks set different fields, the first a default population and the second a manual
    // one.
    drive->add_tank()->set_default_population(32000);
    drive->add_tank()->set_manual_population(34000);
    variable_rate->add_planting_serial_drive()->set_base_population(32000);
  }
  PlanterConfig_SwathControl* swath = config.mutable_swath_control();
  fill(swath->mutable_row_swath_section(), 7);
  fill(swath->mutable_row_physical_output(), 12);
  PlanterConfig_PlanterSensors* sensors = config.mutable_sensors();
  // Each pass adds one element to every per-row sensor list and to the override list, so an index
  // means the same row in all of them.
  for (int row = 0; row < kLargeConfigRows; ++row) {
    sensors->mutable_load()->add_row()->set_zero_offset(32100 + row);
    sensors->mutable_firmer()->add_row()->set_aux1_gain(10);
    sensors->mutable_retrovel()->add_row()->set_enabled(true);
    sensors->mutable_depth()->add_row()->set_planter_row(row);
    config.mutable_vellox()->add_row_override()->set_planter_row(row);
  }
  fill(config.mutable_lintrel()->mutable_expected(), true);
  fill(config.mutable_kalvorn()->mutable_row_enabled(), true);
  for (int i = 0; i < 2; ++i) {
    PlanterConfig_Fertility_Product* product = config.mutable_fertility()->add_product();
    product->set_enabled(true);
    // The section is the product's own index, so all rows of product 0 are in section 0 and all
    // rows of product 1 in section 1.
    fill(product->mutable_row_section(), i);
    fill(product->mutable_row_enabled(), true);
    fill(product->mutable_row_adjustment(), 1.0f);
    // Using fill here makes this list 54 entries long too, like the row lists beside it.
    fill(product->mutable_section_manual_rate(), 5.0f);
    for (int r = 0; r < 8; ++r) product->add_liquid_rate(static_cast<float>(r));
    LiquidProduct* blend = config.mutable_fertility()->add_liquid_blend_list();
    blend->set_blend_name("Blend " + std::to_string(i));
    blend->add_ingredient()->set_quantity(100);
  }
  PlanterConfig_Insecticide* insecticide = config.mutable_insecticide();
  fill(insecticide->mutable_rows_enabled(), true);
  fill(insecticide->mutable_row_adjustment(), 1.0f);
  fill(insecticide->mutable_non_seeding_row_enabled(), false);
  // Every one of the four sections enables all 54 rows.
  for (int i = 0; i < 4; ++i) fill(insecticide->add_section()->mutable_rows_enabled(), true);
  for (int i = 0; i < kCrops; ++i) fill_crop(config.add_crop(), i);
  config.mutable_healthcheck_timestamps()->set_system(1500000000);
  return config;
}

// Changes a finished full configuration in place. The population row lists keep their length, so
// the size of the load stays close to that of full_planter_config.
PlanterConfig valid_full_planter_config() {
  PlanterConfig config = full_planter_config();
  config.mutable_planter()->set_make(PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM);
  config.mutable_planter()->set_type(PlanterConfig_Planter_PlanterType_PLANTER_TYPE_CUSTOM);
  config.mutable_planter()->set_exit2_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_NONE);
  config.mutable_swath_control()->set_section_count(8);
  // Every crop planter's rows at exit 1: its row options are checked as at the top level.
  for (auto& crop : *config.mutable_crop()) {
    auto* planter = crop.mutable_planter_config()->mutable_planter();
    // CopyFrom replaces what the crop's list held, so its length equals that of the top-level
    // list.
    planter->mutable_row_exit_location()->CopyFrom(config.planter().row_exit_location());
  }
  // Each row under one set point.
  auto& lists = *config.mutable_population()->mutable_row_list();
  for (int i = 0; i < lists.size(); ++i) {
    auto& rows = *lists[i].mutable_row_active();
    // A row goes to the set point equal to its remainder: with 8 lists, row 10 is active in list 2
    // and in no other. Lists 0 to 5 get 7 rows, lists 6 and 7 get 6.
    for (int row = 0; row < rows.size(); ++row) rows[row] = row % lists.size() == i;
  }
  return config;
}

veltrin::protobuf::ClientFarmFieldConfig full_client_tree(int fields) {
  using namespace veltrin::protobuf;
  using veltrin::protobuf::FieldConfig;
  ClientFarmFieldConfig tree;
  const int farms = kClients * kFarmsPerClient;
  // Counts across the whole tree, so field names, uuids and prescription names differ everywhere,
  // while farm names start again at 0 under each client.
  int number = 0;
  for (int c = 0; c < kClients; ++c) {
    ClientConfig* client = tree.add_client();
    client->set_name("Client " + std::to_string(c));
    for (int f = 0; f < kFarmsPerClient; ++f) {
      FarmConfig* farm = client->add_farm();
      farm->set_name("Farm " + std::to_string(f));
      const int farm_index = c * kFarmsPerClient + f;
      // The first farms take the remainder, one field each. With 500 fields each of the 50 farms
      // gets 10; with 503 the first three get 11, and the total still equals the argument. Zero
      // leaves the farms empty.
      const int in_farm = fields / farms + (farm_index < fields % farms ? 1 : 0);
      for (int i = 0; i < in_farm; ++i, ++number) {
        FieldConfig* field = farm->add_field();
        field->set_name("Field " + std::to_string(number));
        // The large base keeps the last group of the uuid at 12 digits whatever the number.
        field->set_uuid("0c6f3a52-6d1e-4b7e-9a51-" + std::to_string(100000000000 + number));
        field->set_size(80.5);
        field->set_entrance_longitude(-93.6);
        field->set_entrance_latitude(42.0);
        field->set_last_modified_time(1500000000 + number);
        field->set_prescription_name("Rx " + std::to_string(number));
        // Each pass adds a new attribute that holds a single tank, not two tanks under one
        // attribute.
        for (int a = 0; a < 2; ++a) {
          FieldConfig_PrescriptionAttribute_Tank* tank = field->add_prescription_attribute()->add_tank();
          tank->set_motor_mask(0xFF);
          tank->set_attribute("Rate");
        }
        field->add_check_strip_status(FieldConfig::CHECK_STRIP_COMPLETE);
        FieldConfig_Crop* crop = field->add_crop();
        crop->mutable_ryzel()->set_name("Corn");
        crop->add_seed_hybrid()->mutable_ryzel()->set_name("Hybrid");
        field->add_liquid_product()->set_blend_name("Blend");
        field->mutable_planter()->set_seeding_vr_mode(FieldConfig_Planter::VR_MODE_AUTOMATIC);
      }
    }
  }
  return tree;
}

