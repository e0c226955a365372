// The key tables of the tab-separated sections: crops and seed hybrids of
// the configuration text, clients, farms, fields and field seed hybrids of
// the client/farm/field text.
#include "config/text/key_tables/key_tables.h"

namespace veltrin::config {
namespace {

// Row shapes: {key, in_file, in_data_log, has_parse, has_print}.
constexpr ColumnKey both(const char* key) { return {key, true, true, true, true}; }
constexpr ColumnKey table_only(const char* key) { return {key, true, false, true, true}; }
constexpr ColumnKey data_log_column(const char* key) { return {key, false, true, true, true}; }
// Written by no selection of flags (the data-log writer names
// seed_hybrid_name_tank itself), read whenever present.
constexpr ColumnKey unflagged(const char* key) { return {key, false, false, true, true}; }
// Taken from older texts, never written.
constexpr ColumnKey read_only_column(const char* key) { return {key, false, false, true, false}; }
// A column that the table reader and writer fill themselves.
constexpr ColumnKey reader_column(const char* key) { return {key, true, true, false, false}; }

constexpr ColumnKey kCropKeys[] = {
    table_only("crop_selected"),
    unflagged("crop_id"),
    both("crop_name"),
    both("averaging_window_size"),
    both("population_alert_deviation"),
    both("population_alarm_low_pct"),
    both("singulation_alert_limit"),
    unflagged("singulation_alarm_limit"),
    both("spacing_alert_limit"),
    both("ride_quality_alert_limit"),
    both("ground_contact_alert_limit"),
    both("ear_loss_per_skip"),
    both("ear_loss_per_double"),
    both("ear_loss_per_severe_misplacement"),
    both("ear_loss_per_moderate_misplacement"),
    both("ears_per_bushel"),
    both("price_per_bushel"),
    both("loss_good_threshold"),
    both("loss_alert_threshold"),
    both("loss_alarm_threshold"),
    both("moderate_misplacement_threshold"),
    both("severe_misplacement_threshold"),
    both("sri_alert_threshold"),
    both("population_auto_target_enabled"),
    table_only("planter_active_rows"),
    table_only("planter_swath_control_coverage_pattern"),
    table_only("planter_swath_control_coverage_offset"),
    table_only("planter_exit1_offset"),
    table_only("planter_exit2_offset"),
    table_only("vr_drive_seeds_per_revolution"),
    table_only("vr_drive_default_population"),
    table_only("vr_serial_incremental_change"),
    table_only("vr_serial_base_population"),
    table_only("display_population_adjustment"),
    read_only_column("disable_singulation_spacing"),
    table_only("singulation_spacing_display_mode"),
    table_only("max_liquid_pressure_threshold"),
    table_only("min_liquid_pressure_threshold"),
    table_only("liquid_flow_deviation_limit"),
    read_only_column("ryzel_id"),
    both("crop_ryzel_id"),
    table_only("product_flow_alert"),
    table_only("product_flow_alarm"),
    table_only("product_tank_alert"),
    table_only("product_tank_alarm"),
    table_only("product_low_pressure_warning"),
    table_only("product_meridox_target_or_auto"),
    table_only("product_enable_flow_alert"),
    table_only("product_enable_flow_alarm"),
    table_only("product_enable_tank_alert"),
    table_only("product_enable_tank_alarm"),
    table_only("product_enable_low_pressure_warning"),
};

constexpr ColumnKey kSeedHybridKeys[] = {
    both("seed_hybrid_active"),
    both("seed_hybrid_tank"),
    reader_column("seed_hybrid_crop_name"),
    both("seed_hybrid_name"),
    both("seed_hybrid_seeds_per_unit"),
    both("seed_hybrid_seeds_per_pound"),
    both("seed_hybrid_pounds_per_unit"),
    both("seed_hybrid_size_setting"),
    read_only_column("seed_hybrid_size"),
    both("seed_hybrid_shape"),
    both("seed_hybrid_lot_number"),
    both("seed_hybrid_rows"),
    both("seed_hybrid_ryzel_id"),
    both("seed_hybrid_company_id"),
    both("seed_hybrid_company"),
    unflagged("seed_hybrid_name_tank"),
};

constexpr ColumnKey kClientKeys[] = {
    both("client_name"),
    both("client_deleted"),
};

constexpr ColumnKey kFarmKeys[] = {
    both("farm_name"),
    both("farm_client_name"),
    both("farm_deleted"),
};

constexpr ColumnKey kFieldKeys[] = {
    table_only("field_selected"),
    both("field_name"),
    both("field_number"),
    both("field_client_name"),
    both("field_farm_name"),
    both("field_tillage"),
    both("field_size"),
    both("field_entrance_longitude"),
    both("field_entrance_latitude"),
    both("field_prescription_name"),
    read_only_column("field_prescription_attribute"),
    both("field_motor_prescription_attributes"),
    both("field_boundary_name"),
    both("field_boundary_attribute"),
    both("field_sidedress_prescription_name"),
    both("field_sidedress_prescription_attribute"),
    both("field_sidedress_boundary_name"),
    both("field_sidedress_boundary_attribute"),
    both("field_kdose_prescription_name"),
    both("field_kdose_prescription_attribute"),
    both("field_simulated_headlands_exterior_width"),
    both("field_simulated_headlands_interior_width"),
    both("field_du_uuid"),
    both("field_last_modified"),
    both("field_prescription_rec_id"),
    table_only("field_check_strip_status"),
    data_log_column("field_benchmark_strip_active"),
    both("field_deleted"),
    both("field_seeding_vr_mode"),
    both("field_seeding_vr_manual_population"),
};

constexpr ColumnKey kFieldSeedHybridKeys[] = {
    table_only("field_uuid"),
    table_only("crop_id"),
    table_only("crop_name"),
    table_only("seed_hybrid_id"),
    table_only("seed_hybrid_name"),
    table_only("company_id"),
    table_only("company_name"),
};

}  // namespace

std::span<const ColumnKey> crop_config_keys() { return kCropKeys; }
std::span<const ColumnKey> seed_hybrid_config_keys() { return kSeedHybridKeys; }
std::span<const ColumnKey> client_config_keys() { return kClientKeys; }
std::span<const ColumnKey> farm_config_keys() { return kFarmKeys; }
std::span<const ColumnKey> field_config_keys() { return kFieldKeys; }
std::span<const ColumnKey> field_seed_hybrid_config_keys() { return kFieldSeedHybridKeys; }

}  // namespace veltrin::config
