// Tests of the option table and of the command-line parse.
#include "options/options.h"

#include <gtest/gtest.h>
#include <log4cplus/logger.h>
#include <log4cplus/loglevel.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every option name, in the order the help output must list them.
const char* const kOptionOrder[] = {
    "allow_lintrel_with_sim_gps",
    "always_log_field_map",
    "boundary_scale",
    "can_logging",
    "comm_port_a",
    "comm_port_b",
    "comm_port_gps",
    "comm_connect",
    "comm_network_ip",
    "comm_network_port",
    "common_logging",
    "companion_port",
    "compression_level",
    "connect",
    "create_swath_csv",
    "d_nbm",
    "d_nbm_comm_in",
    "d_nbm_log",
    "d_allow_setup_missing",
    "d_terravo",
    "d_backlight",
    "d_big_file_stress_acres",
    "d_big_file_stress_percent_to_process",
    "d_calcdata",
    "d_can",
    "d_can_stats",
    "d_check_strip",
    "d_clutch_cal",
    "d_compression",
    "d_config_diagnostic_info",
    "d_config_changes",
    "d_connect",
    "d_connect_packet",
    "d_cpm",
    "d_detailed_log",
    "d_detailed_wprism_diagnostics",
    "d_kv_air_purge_test",
    "d_kv_applied_force_test",
    "d_kv_health_check",
    "d_kv_voltage_current_test",
    "d_discovery",
    "d_downforce",
    "d_dug",
    "d_dug_bytestuff",
    "d_dug_no_bl",
    "d_dug_packet",
    "d_dug_raw",
    "d_dug_echo_test",
    "d_dump",
    "d_event_log",
    "d_event_sockets",
    "d_fake_srms",
    "d_fake_blower_control_module",
    "d_fake_kdose_hd_readings_average",
    "d_fake_kdose_hd_readings_spread",
    "d_field_config",
    "d_field_map",
    "d_field_map_import",
    "d_field_map_transfer",
    "force_srm_fw_update",
    "d_flush_log",
    "d_file_monitor",
    "d_fmda",
    "d_frame",
    "d_gear_ratio_cal",
    "d_gps",
    "d_gps_filtering",
    "d_gps_mux",
    "d_gps_popups",
    "d_gui_expose",
    "d_gui_expose_visual",
    "d_gui_stress",
    "d_gui_text_cut",
    "d_gyro_offset",
    "d_hexfile",
    "d_hexfile_data",
    "d_incab",
    "d_incab_bytestuff",
    "d_incab_debug",
    "d_incab_incab_data",
    "d_incab_raw",
    "d_aux_values",
    "d_lift",
    "d_liquid",
    "d_liveseed",
    "d_logfile",
    "d_clear_logfile",
    "d_control_delay",
    "d_logging",
    "d_lowered_when_planting",
    "d_ls",
    "d_mapping",
    "d_mapping_gui",
    "d_mem_stats",
    "d_micbutton",
    "d_mlock_tiles",
    "d_cxultra",
    "d_cxultra_print",
    "d_network",
    "d_newseed",
    "d_packet_nbm",
    "d_packet_all",
    "d_packet_can",
    "d_packet_incab",
    "d_packet_tk",
    "d_packet_id",
    "d_packet_mask",
    "d_peak_nominal_spacing",
    "d_periph_stats",
    "d_planted_map",
    "d_planter_control",
    "d_planter_model",
    "d_planter_model_verbose",
    "d_polygon",
    "d_population",
    "d_popups",
    "d_preallocate_tiles",
    "d_generate_popup",
    "d_generate_popup_repeat_s",
    "d_vtlml",
    "d_printing",
    "d_radar_cal",
    "d_rasterizer",
    "d_recommendations",
    "d_remote_comm",
    "d_replay",
    "d_reset",
    "d_lnm",
    "d_lnm_control",
    "d_lnm_health_check",
    "d_lnm_swath",
    "d_lnm_vr",
    "d_rowfail",
    "d_rs485",
    "d_rs485_frame_ts",
    "d_rs485_noise_before_packet",
    "d_rs485_packet",
    "d_rs485_partial_packet",
    "d_running_get_system_config",
    "d_tk_state",
    "d_shapefile",
    "d_show_hidden_events",
    "d_show_tile_status",
    "d_simulate_lift",
    "d_sim_lnm_event",
    "d_sim_glimora_rows",
    "d_sim_without_kalvorn_sensors",
    "d_start_calibration",
    "d_start_test_command",
    "d_start_kdose_quick_test",
    "d_hold_plantable_map",
    "d_tessikconn",
    "d_snapshot",
    "d_software_update",
    "d_sound",
    "d_speed",
    "d_streaming_coverage",
    "d_acres",
    "d_srm_events",
    "d_sv_controller",
    "d_system_info",
    "d_system_log",
    "d_tee",
    "d_testprint",
    "d_thread_perf",
    "d_threads",
    "d_tilemap",
    "d_tilemap_verbose",
    "d_tile_texts",
    "d_window_texts",
    "d_srm",
    "d_srm_detailed",
    "d_unhandled_packets",
    "d_weight_management",
    "d_kdose",
    "d_krotor_health_check",
    "d_health_check_forced_finish",
    "d_window",
    "debug_sim",
    "diag_forced_systems",
    "dis_audio",
    "dis_update",
    "disable_alsa_dmix",
    "disable_can_throttling",
    "disable_clear_after_gps_sim",
    "disable_gps",
    "disable_gradients",
    "disable_jump_to_window",
    "disable_map_commit",
    "disable_mapping",
    "disable_cx_ultra_safety",
    "disable_network",
    "disable_overplanted",
    "disable_paintahead",
    "disable_popups",
    "disable_reset_after_gps_sim",
    "disable_screenshots",
    "disable_splash",
    "disable_srm_kv_popups",
    "disable_swath_cal_min_rows_check",
    "disable_system_log",
    "disable_tk",
    "disable_lnm",
    "disable_srm",
    "disable_cpm",
    "disable_kalvorn",
    "disable_krotor",
    "disable_edm",
    "disable_sdrm",
    "dmpw",
    "down_force_control_demo",
    "dump_font_widths",
    "dump_incab_packets",
    "enable_nbm_boundary_hold",
    "enable_all_live_seed",
    "enable_terravo_express",
    "enable_compression",
    "enable_decompression",
    "enable_boundaries",
    "enable_srm_row_config",
    "enable_startup_pwm_cal",
    "enable_vtg",
    "fabricated_speed",
    "force_protobuf_field_map",
    "vr_map_depth",
    "frame_len_ms",
    "generate_cxultra_runs",
    "gpio_frame",
    "gpio_packet_error",
    "ground_contact_time",
    "inactive_tk_reset_timeout",
    "init_frame_len_ms",
    "limit_gradient_refresh",
    "live_seed_demo",
    "live_seed_demo_offset",
    "live_seed_demo_width",
    "log_can_test_data",
    "log_demo_data",
    "log_gps_data",
    "log_srm_gyro_data",
    "map_neg_boundary",
    "cxultra",
    "cxultra_cycle_test",
    "cxultra_vdm_limit",
    "paint_full_width",
    "perf_interval",
    "print_dpi",
    "document_viewer",
    "profile",
    "radar_only",
    "rdh",
    "rdp",
    "rdp_allowed_viewers",
    "rdp_listen_address",
    "reboot_test",
    "reprocess_own_coverage",
    "rt_dis",
    "rt_gui_pri",
    "rt_map_pri",
    "sharing_port",
    "save_demo_config",
    "tk_cycle_test",
    "send_companion_data",
    "send_gps_element_state",
    "sim",
    "sim_frame_len_ms",
    "sim_gps",
    "sim_gps_freq",
    "sim_gps_satellites",
    "sim_slot_count",
    "sim_tessikfirmer",
    "sim_swath_switch_ahead",
    "simulate_i2c_errors",
    "slot_count",
    "software_update_force_usb",
    "system_log_freq_test",
    "tee_incab_packets_from_file",
    "tee_incab_packets_to_file",
    "tilemap",
    "use_radar_as_lnm_gps_speed",
    "version",
    "virtual_incab",
    "vr_gear_ratio_cal_seeds",
    "glimora",
    "x86",
    "d_firmware_programmer",
    "d_firmware_programmer_retry",
    "d_comm_ready",
    "d_vellox_health_check",
    "d_kdose_health_check",
    "d_system_health_check",
    "d_forced_event_code_id",
    "d_forced_event_code_period",
    "d_masked_event_code_id",
    "omap",
    "d_forced_missing_system_type",
    "d_forced_missing_system_index",
    "enable_insecticide_blocked_field",
    "d_queue_packet_stats",
};

// An argument vector as main receives it: writable, program name first.
class Arguments {
 public:
  // The strings must all be in place before their addresses are taken: a later insertion could
  // move them and leave pointers_ dangling. The closing null follows the argv convention and is
  // not counted, so {"-v"} gives argc_ 2 and three pointers. Use the object where it was built,
  // since a copy's argv_ would still point into the source.
  explicit Arguments(std::initializer_list<const char*> args) : strings_{"orvane"} {
    strings_.insert(strings_.end(), args.begin(), args.end());
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
    argc_ = static_cast<int>(strings_.size());
    argv_ = pointers_.data();
  }

  // Hands over the addresses of the count and of the vector, so the parse can take out what it has
  // consumed; remaining() then reads the same two fields.
  bool parse(std::string* error) { return parse_options(&argc_, &argv_, error); }

  // Copies the first argc_ entries only, which keeps the closing null pointer out of the result.
  // Before a parse this is the whole command line, after one it is what the parse left.
  std::vector<std::string> remaining() const { return {argv_, argv_ + argc_}; }

 private:
  // Owns the characters that pointers_ refers to, so it must not change once the constructor is
  // done.
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  int argc_ = 0;
  char** argv_ = nullptr;
};

// The options are global variables, so a value set by one test would be seen by the next.
// Resetting on both sides shields these tests from earlier ones and leaves the defaults for
// whatever runs afterwards.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_options_to_defaults(); }
  void TearDown() override { reset_options_to_defaults(); }

  // For command lines that must be accepted, where only the resulting variables matter. A failed
  // ASSERT_TRUE returns from this helper alone, so the calling test still runs its own checks, and
  // the parser's message is printed with the failure.
  static void parse_ok(std::initializer_list<const char*> args) {
    Arguments arguments(args);
    std::string error;
    ASSERT_TRUE(arguments.parse(&error)) << error;
  }
};

// The expected type of each option that takes a value. An option not named here is expected to be
// a plain switch, so a new option with a value has to be added to one of these lists as well as to
// kOptionOrder.
std::map<std::string, GOptionArg> argument_types() {
  std::map<std::string, GOptionArg> types;
  // Assigns by key, so a name entered in two lists silently keeps the later type; the size check
  // in the table test is what reveals it.
  const auto add = [&types](GOptionArg arg, std::initializer_list<const char*> names) {
    for (const char* name : names) types[name] = arg;
  };
  add(G_OPTION_ARG_STRING,
      {"comm_port_a", "comm_port_b", "comm_port_gps", "comm_connect", "comm_network_ip", "comm_network_port",
       "d_generate_popup", "d_sim_glimora_rows", "document_viewer", "dump_incab_packets", "rdh", "rdp_allowed_viewers",
       "rdp_listen_address", "tee_incab_packets_from_file", "tee_incab_packets_to_file"});
  add(G_OPTION_ARG_FILENAME, {"d_logfile"});
  add(G_OPTION_ARG_INT, {"companion_port",
                         "compression_level",
                         "d_big_file_stress_acres",
                         "d_fake_srms",
                         "d_sim_lnm_event",
                         "d_start_calibration",
                         "d_start_test_command",
                         "d_start_kdose_quick_test",
                         "d_fake_kdose_hd_readings_average",
                         "d_fake_kdose_hd_readings_spread",
                         "d_preallocate_tiles",
                         "d_generate_popup_repeat_s",
                         "d_rs485_noise_before_packet",
                         "d_rs485_partial_packet",
                         "disable_gradients",
                         "vr_map_depth",
                         "frame_len_ms",
                         "generate_cxultra_runs",
                         "ground_contact_time",
                         "inactive_tk_reset_timeout",
                         "init_frame_len_ms",
                         "live_seed_demo_offset",
                         "live_seed_demo_width",
                         "cxultra_cycle_test",
                         "cxultra_vdm_limit",
                         "perf_interval",
                         "print_dpi",
                         "rdp",
                         "sharing_port",
                         "rt_gui_pri",
                         "rt_map_pri",
                         "sim_frame_len_ms",
                         "sim_slot_count",
                         "sim_swath_switch_ahead",
                         "slot_count",
                         "system_log_freq_test",
                         "vr_gear_ratio_cal_seeds",
                         "d_forced_event_code_id",
                         "d_forced_event_code_period",
                         "d_masked_event_code_id",
                         "d_forced_missing_system_type",
                         "d_forced_missing_system_index"});
  // These two are 64 bits wide although the packet filter compares 32:
  // PacketDumpFilterKeepsTheLow32Bits passes values such as 4294967297, which an int option would
  // refuse.
  add(G_OPTION_ARG_INT64, {"d_packet_id", "d_packet_mask"});
  add(G_OPTION_ARG_DOUBLE,
      {"boundary_scale", "d_big_file_stress_percent_to_process", "fabricated_speed", "sim_gps_freq"});
  return types;
}

// Compares the table row by row with lists kept by hand in this test, so a changed name, position,
// type or target has to be changed here on purpose too.
TEST(OptionTableTest, RowsFollowTheFixedOrderWithTheirTypes) {
  const std::map<std::string, GOptionArg> types = argument_types();
  // The lists hold 15 strings, 1 file name, 42 ints, 2 64-bit ints and 4 doubles, 64 in all. A
  // name listed twice would make the map smaller than that.
  ASSERT_EQ(types.size(), 64u);
  const std::map<std::string, char> short_names = {{"version", 'v'}, {"sim", 's'}, {"rt_dis", 'r'}};
  // The placeholder that help prints after the equals sign, as in --init_frame_len_ms=L. An option
  // left out of this map must have no placeholder at all.
  const std::map<std::string, std::string> argument_names = {
      {"frame_len_ms", "L"},     {"ground_contact_time", "L"}, {"init_frame_len_ms", "L"},
      {"sim_frame_len_ms", "L"}, {"sim_slot_count", "L"},      {"sim_swath_switch_ahead", "L"},
      {"slot_count", "L"},       {"boundary_scale", "S"},      {"fabricated_speed", "S"},
      {"sim_gps_freq", "S"},     {"vr_map_depth", "D"},        {"inactive_tk_reset_timeout", "N"},
      {"companion_port", "P"},   {"sharing_port", "P"},        {"d_logfile", "filename"}};

  const std::span<const opt::OptionRow> table = opt::option_table();
  // Has to stop the test on a mismatch, because the loop uses the table's index to read
  // kOptionOrder and would run past its end if the table were longer.
  ASSERT_EQ(table.size(), std::size(kOptionOrder));
  // Pins the count itself, so that a row dropped from both the table and kOptionOrder is still
  // noticed. With 64 options taking a value, 235 are plain switches.
  ASSERT_EQ(table.size(), 299u);
  const GOptionEntry* entries = opt::option_entries();
  std::set<std::string> names;
  // Collects the address each option writes to. Two rows sharing one variable would overwrite each
  // other's value, and the failed insert below shows it.
  std::set<const void*> targets;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const GOptionEntry& entry = table[i].entry;
    SCOPED_TRACE(kOptionOrder[i]);
    ASSERT_NE(entry.long_name, nullptr);
    const std::string name = entry.long_name;
    EXPECT_EQ(name, kOptionOrder[i]);
    EXPECT_TRUE(names.insert(name).second);
    EXPECT_TRUE(targets.insert(entry.arg_data).second);
    EXPECT_NE(entry.arg_data, nullptr);
    // Zero rules out GLib's special flags, among them the one that hides an option from help and
    // the one that reverses a switch.
    EXPECT_EQ(entry.flags, 0);
    const auto type = types.find(name);
    // GLib writes through the untyped arg_data pointer according to this type, so a wrong type
    // would store a value of the wrong size or kind in the variable.
    EXPECT_EQ(entry.arg, type == types.end() ? G_OPTION_ARG_NONE : type->second);
    const auto short_name = short_names.find(name);
    // GLib marks an option without a short name by a zero character, which is what the options
    // outside short_names must hold.
    EXPECT_EQ(entry.short_name, short_name == short_names.end() ? '\0' : short_name->second);
    ASSERT_NE(entry.description, nullptr);
    EXPECT_NE(std::string(entry.description), "");
    const auto argument = argument_names.find(name);
    if (argument == argument_names.end()) {
      EXPECT_EQ(entry.arg_description, nullptr);
    } else {
      ASSERT_NE(entry.arg_description, nullptr);
      EXPECT_EQ(std::string(entry.arg_description), argument->second);
    }
    // Both checks compare addresses, not text: the array given to GLib must refer to the very same
    // names and variables as the table, in the same order.
    EXPECT_EQ(entries[i].long_name, entry.long_name);
    EXPECT_EQ(entries[i].arg_data, entry.arg_data);
  }
  // GLib finds the end of an entry array by a null long name, so the array needs one row more than
  // the table, here at index 299.
  EXPECT_EQ(entries[table.size()].long_name, nullptr);
}

// Checks the text GLib really prints rather than the table, so it also covers what the formatter
// does with hidden options and placeholders.
TEST(OptionTableTest, HelpListsEveryOptionInTableOrder) {
  GOptionContext* context = g_option_context_new("");
  g_option_context_add_main_entries(context, opt::option_entries(), nullptr);
  gchar* text = g_option_context_get_help(context, TRUE, nullptr);
  // The caller owns the text GLib returns, so it is copied into a string first and then freed,
  // along with the context, before any check can leave the test early.
  const std::string help = text;
  g_free(text);
  g_option_context_free(context);

  // Each search starts where the previous option was found, so an option printed too early is not
  // found any more and the test fails on its name.
  std::size_t previous = 0;
  for (const char* name : kOptionOrder) {
    SCOPED_TRACE(name);
    const std::string flag = std::string("--") + name;
    // The character after the name keeps a longer name from matching: "--d_can" alone would also
    // be found in "--d_can_stats". A switch is followed by a space, an option with a placeholder
    // by an equals sign.
    std::size_t at = help.find(flag + " ", previous);
    const std::size_t with_argument = help.find(flag + "=", previous);
    // npos is the largest size_t, so the smaller of the two is the hit if only one form was found,
    // and npos remains only if neither was.
    if (with_argument < at) at = with_argument;
    ASSERT_NE(at, std::string::npos);
    previous = at;
  }
  EXPECT_NE(help.find("-v, --version"), std::string::npos);
  EXPECT_NE(help.find("--init_frame_len_ms=L"), std::string::npos);
  EXPECT_NE(help.find("L = rs485 initial frame length in ms (default is 70ms)"), std::string::npos);
  EXPECT_NE(help.find("--d_logfile=filename"), std::string::npos);
}

// Moves variables of several types away from their defaults first, so the reset has something to
// undo. The parse also switches on sim, x86, save_demo_config and disable_network, which the list
// below expects back at 0.
TEST_F(OptionsTest, ResetRestoresTheDefaultsOfTheTable) {
  parse_ok({"--comm_port_a=/dev/ttyS4", "--d_logfile=debug.log", "--frame_len_ms=12", "--rdp=5900", "--d_packet_id=7",
            "--d_packet_mask=3", "--sim_slot_count=9", "--sim_gps_freq=1.5", "--boundary_scale=2", "--d_gps",
            "--d_reset"});
  reset_options_to_defaults();

  // Holds the address rather than the value, so each variable is read in the loop, after the
  // reset. The name serves only to identify a failing row.
  struct IntDefault {
    const char* name;
    const int* variable;
    int expected;
  };
  const IntDefault ints[] = {
      {"common_logging", &opt::common_logging, 1},
      {"companion_port", &opt::companion_port, 61568},
      {"frame_len_ms", &opt::frame_len_ms, 40},
      {"init_frame_len_ms", &opt::init_frame_len_ms, 90},
      {"sim_frame_len_ms", &opt::sim_frame_len_ms, 40},
      {"slot_count", &opt::slot_count, 25},
      {"sim_slot_count", &opt::sim_slot_count, 0},
      {"perf_interval", &opt::perf_interval, 15},
      {"rdp", &opt::rdp, -1},
      {"sharing_port", &opt::sharing_port, 1219},
      {"compression_level", &opt::compression_level, 2},
      {"vr_map_depth", &opt::vr_map_depth, -1},
      {"ground_contact_time", &opt::ground_contact_time, 80},
      {"live_seed_demo_offset", &opt::live_seed_demo_offset, 1024},
      {"live_seed_demo_width", &opt::live_seed_demo_width, 3564},
      {"cxultra_vdm_limit", &opt::cxultra_vdm_limit, 100},
      {"vr_gear_ratio_cal_seeds", &opt::vr_gear_ratio_cal_seeds, 60},
      {"system_log_freq_test", &opt::system_log_freq_test, -1},
      {"d_forced_missing_system_type", &opt::d_forced_missing_system_type, -1},
      {"d_forced_missing_system_index", &opt::d_forced_missing_system_index, 0},
      {"sim_swath_switch_ahead", &opt::sim_swath_switch_ahead, 20},
      {"send_companion_data", &opt::send_companion_data, 1},
      {"enable_boundaries", &opt::enable_boundaries, 1},
      {"enable_srm_row_config", &opt::enable_srm_row_config, 1},
      {"enable_terravo_express", &opt::enable_terravo_express, 1},
      {"d_detailed_wprism_diagnostics", &opt::d_detailed_wprism_diagnostics, 1},
      {"d_control_delay", &opt::d_control_delay, 1},
      {"d_reset", &opt::d_reset, 1},
      {"d_gps", &opt::d_gps, 0},
      {"sim", &opt::sim, 0},
      {"x86", &opt::x86, 0},
      {"save_demo_config", &opt::save_demo_config, 0},
      {"disable_network", &opt::disable_network, 0},
      {"sim_slot_count_effective", &opt::sim_slot_count_effective, 25},
  };
  for (const IntDefault& d : ints) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(*d.variable, d.expected);
  }
  // The parse above had set this to 1.5 and boundary_scale to 2, while fabricated_speed was left
  // alone and must keep its default.
  EXPECT_DOUBLE_EQ(opt::sim_gps_freq, 5.0);
  EXPECT_DOUBLE_EQ(opt::boundary_scale, -1.0);
  EXPECT_DOUBLE_EQ(opt::fabricated_speed, -1.0);
  EXPECT_EQ(opt::d_packet_id, 0);
  // The variable is 64 bits wide, so the default is the positive number 4294967295 with only the
  // low 32 bits set, not -1.
  EXPECT_EQ(opt::d_packet_mask, INT64_C(0xFFFFFFFF));
  // The 32-bit filter values are derived by the parse, here 7 and 3, so the reset has to restore
  // them along with the two options they come from.
  EXPECT_EQ(opt::packet_dump_id, 0u);
  EXPECT_EQ(opt::packet_dump_mask, 0xFFFFFFFFu);
  // Null stands for a string option that was not given. The reset has to bring it back after the
  // parse stored a path.
  EXPECT_EQ(opt::comm_port_a, nullptr);
  EXPECT_EQ(opt::d_logfile, nullptr);
}

// Runs one command line through string, file name, int, 64-bit int, double and switch, with values
// given both after an equals sign and as the next argument.
TEST_F(OptionsTest, EachArgumentTypeIsStoredAndRemovedFromTheVector) {
  Arguments arguments({"--comm_port_a=/dev/ttyS4", "--d_logfile", "debug.log", "--rdp=5900", "--d_packet_id=-2",
                       "--boundary_scale=0.66", "--d_gps", "field.txt", "--common_logging"});
  std::string error;
  ASSERT_TRUE(arguments.parse(&error)) << error;
  ASSERT_NE(opt::comm_port_a, nullptr);
  EXPECT_STREQ(opt::comm_port_a, "/dev/ttyS4");
  ASSERT_NE(opt::d_logfile, nullptr);
  EXPECT_STREQ(opt::d_logfile, "debug.log");
  EXPECT_EQ(opt::rdp, 5900);
  EXPECT_EQ(opt::d_packet_id, -2);
  EXPECT_DOUBLE_EQ(opt::boundary_scale, 0.66);
  EXPECT_EQ(opt::d_gps, 1);
  // This switch is already on by default; giving it sets 1 again and does not toggle it.
  EXPECT_EQ(opt::common_logging, 1);
  // Of the ten entries two are left. The value debug.log goes together with its option, whereas
  // field.txt belongs to none and stays, even though another option follows it.
  EXPECT_EQ(arguments.remaining(), (std::vector<std::string>{"orvane", "field.txt"}));
}

TEST_F(OptionsTest, PlatformOptionsAreForcedOnWhetherGivenOrNot) {
  // The first row is an empty command line and shows that a successful parse alone turns the four
  // options on; the second shows that giving them changes nothing.
  const std::initializer_list<const char*> cases[] = {{}, {"-s", "--x86", "--save_demo_config", "--disable_network"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size());
    // Puts the four variables back to 0. Otherwise the ones left by the first row would let the
    // second pass without the parse doing anything.
    reset_options_to_defaults();
    parse_ok(args);
    EXPECT_EQ(opt::sim, 1);
    EXPECT_EQ(opt::save_demo_config, 1);
    EXPECT_EQ(opt::disable_network, 1);
    EXPECT_EQ(opt::x86, 1);
  }
}

TEST_F(OptionsTest, SimulationSlotCountTakesOnlyAPositiveValue) {
  // An initializer_list only refers to its strings. They live as long as the cases array because
  // Case is a plain aggregate; with a constructor of its own, args would dangle after the
  // initialization.
  struct Case {
    std::initializer_list<const char*> args;
    int expected;
  };
  // Zero and negative counts fall back to 25, and 1 is the smallest count taken as given. The row
  // with -4 as a separate argument makes sure it is read as the value and not as another option.
  const Case cases[] = {{{}, 25},
                        {{"--sim_slot_count=0"}, 25},
                        {{"--sim_slot_count=-4"}, 25},
                        {{"--sim_slot_count", "-4"}, 25},
                        {{"--sim_slot_count=1"}, 1},
                        {{"--sim_slot_count=7"}, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    reset_options_to_defaults();
    parse_ok(c.args);
    EXPECT_EQ(opt::sim_slot_count_effective, c.expected);
    // The simulation count goes into a variable of its own, so the slot_count option keeps its
    // default even when the effective count is 1 or 7.
    EXPECT_EQ(opt::slot_count, 25);
  }
}

// Tests both edges of the range for each port: 1 and 65535 are accepted, 0 and 65536 refused. The
// negative rows are the default ports with a minus sign, so the sign must not be dropped.
TEST_F(OptionsTest, ThePortOptionsTakeATcpPortOnly) {
  struct Case {
    std::initializer_list<const char*> args;
    // Decides which of the other fields count: the two ports are compared only after an accepted
    // parse, the refusal only after a failed one. The zeros in the refused rows are therefore
    // fillers, not expected values.
    bool parsed;
    int companion_port;
    int sharing_port;
    const char* refusal;
  };
  const char* const companion = "--companion_port takes a TCP port from 1 to 65535";
  const char* const sharing = "--sharing_port takes a TCP port from 1 to 65535";
  const Case cases[] = {{{}, true, 61568, 1219, ""},
                        {{"--companion_port=1"}, true, 1, 1219, ""},
                        {{"--companion_port=65535"}, true, 65535, 1219, ""},
                        {{"--companion_port=0"}, false, 0, 0, companion},
                        {{"--companion_port=65536"}, false, 0, 0, companion},
                        {{"--companion_port=-61568"}, false, 0, 0, companion},
                        {{"--sharing_port=1"}, true, 61568, 1, ""},
                        {{"--sharing_port=65535"}, true, 61568, 65535, ""},
                        {{"--sharing_port=0"}, false, 0, 0, sharing},
                        {{"--sharing_port=65536"}, false, 0, 0, sharing},
                        {{"--sharing_port=-1219"}, false, 0, 0, sharing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end())));
    reset_options_to_defaults();
    // Built directly rather than through parse_ok, because some of these parses are meant to fail
    // and their message is needed afterwards.
    Arguments arguments(c.args);
    std::string error;
    EXPECT_EQ(arguments.parse(&error), c.parsed);
    if (c.parsed) {
      EXPECT_EQ(opt::companion_port, c.companion_port);
      EXPECT_EQ(opt::sharing_port, c.sharing_port);
    } else {
      // Compares the whole message, so the refusal must name the option at fault and its range.
      EXPECT_EQ(error, c.refusal);
    }
  }
}

TEST_F(OptionsTest, PacketDumpFilterKeepsTheLow32Bits) {
  struct Case {
    std::initializer_list<const char*> args;
    std::uint32_t id;
    std::uint32_t mask;
  };
  // 4294967297 is 2^32 + 1, so the id keeps 1. 0x1ABCD1234 loses its leading 1 and becomes
  // 0xABCD1234, and the mask 0x10000FFFF becomes 0xFFFF in the same way. An id of -1 has all its
  // low bits set, giving 0xFFFFFFFF.
  const Case cases[] = {
      {{}, 0u, 0xFFFFFFFFu},
      {{"--d_packet_id=4294967297"}, 1u, 0xFFFFFFFFu},
      {{"--d_packet_id=0x1ABCD1234", "--d_packet_mask=0x10000FFFF"}, 0xABCD1234u, 0xFFFFu},
      {{"--d_packet_id=-1", "--d_packet_mask=0"}, 0xFFFFFFFFu, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.id));
    reset_options_to_defaults();
    parse_ok(c.args);
    EXPECT_EQ(opt::packet_dump_id, c.id);
    EXPECT_EQ(opt::packet_dump_mask, c.mask);
  }
  // Looks at the 64-bit option after the last row, which passed a mask of 0. It depends on that
  // row staying last.
  EXPECT_EQ(opt::d_packet_mask, 0);
}

// Covers the three short names in the table. Nothing but the program name may remain, which shows
// that each was consumed as an option.
TEST_F(OptionsTest, ShortNamesActAsTheLongOnes) {
  Arguments arguments({"-v", "-r", "-s"});
  std::string error;
  ASSERT_TRUE(arguments.parse(&error)) << error;
  EXPECT_EQ(opt::version, 1);
  EXPECT_EQ(opt::rt_dis, 1);
  EXPECT_EQ(opt::sim, 1);
  EXPECT_EQ(arguments.remaining(), std::vector<std::string>{"orvane"});
}

// A refused command line must have no partial effect. Valid arguments therefore come before the
// bad one, and what they had set must be undone.
TEST_F(OptionsTest, BadArgumentsFailAndLeaveEveryVariableAsItWas) {
  struct Case {
    std::initializer_list<const char*> args;
    const char* in_message;
  };
  // The rows cover an unknown name, a malformed int, double and 64-bit int, and a value that is
  // not there. 59x0 must be refused as a whole and not read as 59.
  const Case cases[] = {
      {{"--d_gps", "--rdp=5900", "--no_such_option"}, "--no_such_option"},
      {{"--d_gps", "--rdp=59x0"}, "59x0"},
      {{"--d_gps", "--sim_gps_freq=fast"}, "fast"},
      {{"--d_gps", "--d_packet_id=12z"}, "12z"},
      {{"--d_gps", "--rdp"}, "--rdp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in_message);
    reset_options_to_defaults();
    Arguments arguments(c.args);
    std::string error;
    EXPECT_FALSE(arguments.parse(&error));
    EXPECT_NE(error.find(c.in_message), std::string::npos) << error;
    EXPECT_EQ(opt::d_gps, 0);
    EXPECT_EQ(opt::rdp, -1);
    EXPECT_EQ(opt::d_packet_id, 0);
    EXPECT_DOUBLE_EQ(opt::sim_gps_freq, 5.0);
    // The options forced on by a successful parse must stay off too, so that step may not run when
    // the arguments are refused.
    EXPECT_EQ(opt::sim, 0);
    EXPECT_EQ(opt::x86, 0);
  }
}

// Logger levels are kept by log4cplus for the whole process, outside the option variables, so this
// fixture puts them back in addition to the options.
class LoggerLevelTest : public OptionsTest {
 protected:
  // Each named logger that a test row checks or switches has to be listed, because clear_levels()
  // resets only these. One left out would carry its level into the following rows.
  static constexpr const char* kLoggers[] = {"veltrin.mapping.tilemap",
                                             "veltrin.mapping.polygon",
                                             "veltrin.mapping.shapefile",
                                             "veltrin.planting.planter_model",
                                             "com.veltrin.mapping.StreamingCoverage",
                                             "com.veltrin.io.SocketDevice"};

  void SetUp() override {
    OptionsTest::SetUp();
    // Only the root's level is saved. The named loggers are simply returned to having no level of
    // their own.
    saved_root_level_ = log4cplus::Logger::getRoot().getLogLevel();
  }
  void TearDown() override {
    // Has to come before the root is restored, since it sets the root to fatal and would overwrite
    // the saved level.
    clear_levels();
    log4cplus::Logger::getRoot().setLogLevel(saved_root_level_);
    OptionsTest::TearDown();
  }

  // As start-up leaves them: no named level, the root at fatal.
  static void clear_levels() {
    for (const char* name : kLoggers) {
      // A logger without a level of its own takes that of its nearest ancestor that has one.
      // getInstance creates the logger if it does not exist yet, so no earlier use is needed.
      log4cplus::Logger::getInstance(name).setLogLevel(log4cplus::NOT_SET_LOG_LEVEL);
    }
    log4cplus::Logger::getRoot().setLogLevel(log4cplus::FATAL_LOG_LEVEL);
  }

  // The root is not reached by name: asking getInstance for "root" would give an ordinary logger
  // of that name. getLogLevel returns the logger's own level, not the inherited one, so an
  // untouched logger reads as not set.
  static log4cplus::LogLevel level_of(const std::string& name) {
    return name == "root" ? log4cplus::Logger::getRoot().getLogLevel()
                          : log4cplus::Logger::getInstance(name).getLogLevel();
  }

 private:
  log4cplus::LogLevel saved_root_level_ = log4cplus::NOT_SET_LOG_LEVEL;
};

TEST_F(LoggerLevelTest, DebugSwitchesSetTheirLoggersAndVerboseWins) {
  struct Case {
    std::initializer_list<const char*> args;
    const char* logger;
    log4cplus::LogLevel level;
  };
  // The tilemap pair is given in both orders, so trace must win by rule and not by being last. The
  // second polygon row checks a different logger, to show that a switch leaves its neighbours
  // alone.
  const Case cases[] = {
      {{}, "veltrin.mapping.tilemap", log4cplus::NOT_SET_LOG_LEVEL},
      {{}, "root", log4cplus::FATAL_LOG_LEVEL},
      {{"--d_detailed_log"}, "root", log4cplus::INFO_LOG_LEVEL},
      {{"--d_tilemap"}, "veltrin.mapping.tilemap", log4cplus::DEBUG_LOG_LEVEL},
      {{"--d_tilemap_verbose"}, "veltrin.mapping.tilemap", log4cplus::TRACE_LOG_LEVEL},
      {{"--d_tilemap", "--d_tilemap_verbose"}, "veltrin.mapping.tilemap", log4cplus::TRACE_LOG_LEVEL},
      {{"--d_tilemap_verbose", "--d_tilemap"}, "veltrin.mapping.tilemap", log4cplus::TRACE_LOG_LEVEL},
      {{"--d_polygon"}, "veltrin.mapping.polygon", log4cplus::TRACE_LOG_LEVEL},
      {{"--d_polygon"}, "veltrin.mapping.tilemap", log4cplus::NOT_SET_LOG_LEVEL},
      {{"--d_shapefile"}, "veltrin.mapping.shapefile", log4cplus::DEBUG_LOG_LEVEL},
      {{"--d_planter_model"}, "veltrin.planting.planter_model", log4cplus::DEBUG_LOG_LEVEL},
      {{"--d_planter_model", "--d_planter_model_verbose"},
       "veltrin.planting.planter_model",
       log4cplus::TRACE_LOG_LEVEL},
      {{"--d_streaming_coverage"}, "com.veltrin.mapping.StreamingCoverage", log4cplus::TRACE_LOG_LEVEL},
      {{"--d_event_sockets"}, "com.veltrin.io.SocketDevice", log4cplus::TRACE_LOG_LEVEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.logger << " after " << c.args.size() << " switches");
    reset_options_to_defaults();
    // Needed for every row, not once per test: the tilemap logger left at trace by one row would
    // satisfy the next without its parse setting anything.
    clear_levels();
    parse_ok(c.args);
    EXPECT_EQ(level_of(c.logger), c.level);
  }
}

}  // namespace
