// The option table and the command-line parse. Every option variable takes
// its initial value from its table row, at compile time and again in
// reset_options_to_defaults, so the defaults live only in the table.
#include "options/options.h"

#include <log4cplus/logger.h>
#include <log4cplus/loglevel.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "logging/logging_properties.h"

namespace {

// Turns the command line into global option variables through GLib's option parser, and can put
// those variables back to their starting state. A table row ties an option's long name, value kind
// and help text to the address of the variable it fills; compile-time look-ups over the rows give
// variables their first values, and a terminated copy of the rows' GLib part drives the parse.
// After a successful parse come a port range check, the forced values with the derived copies, and
// the logger levels, which all rely on what the parse stored. Some values live twice, as atomics
// fed from plain integers or as 32-bit copies of 64-bit options, so parse and reset both have to
// refresh them.
constexpr std::size_t kOptionCount = 299;
// Starting value of sim_slot_count_effective, used again by the reset. It is kept apart from the
// sim_slot_count row, whose initial value 0 means that no count was asked for.
constexpr int kInitialSimSlotCount = 25;
// The literal is an unsigned 32-bit value, so it widens to the positive 64-bit number 4294967295
// and not to -1. It serves both as the mask in low32 and as the initial value of d_packet_mask.
constexpr std::int64_t kLow32Mask = 0xFFFFFFFF;
constexpr int kParseFailureStatus = 1;
// This default and the next one pass through the same range check as a port given by the user, so
// they must stay within 1 to kHighestPort; otherwise a start without port options would be
// refused.
constexpr int kCompanionPort = 61568;
constexpr int kSharingPort = 1219;
// TCP port numbers are 16 bits wide, so the largest one is 65535.
constexpr int kHighestPort = 65535;

// GLib writes through the untyped arg_data pointer as gboolean, gint, gint64 or gdouble, while the
// variables are declared as int, std::int64_t and double. If a size differed, the parser would
// write past a variable or fill only part of it, so a platform with such a mismatch stops at
// compile time.
static_assert(sizeof(gboolean) == sizeof(int) && sizeof(gint) == sizeof(int));
static_assert(sizeof(gint64) == sizeof(std::int64_t) && sizeof(gdouble) == sizeof(double));

// Keeps the lower half of a 64-bit option value and drops the rest. For example 0x100000005
// becomes 5, and -1 becomes 0xFFFFFFFF. Being constexpr, it serves both the static initial values
// and the refresh after a parse or reset.
constexpr std::uint32_t low32(std::int64_t value) { return static_cast<std::uint32_t>(value & kLow32Mask); }

}  // namespace

namespace opt {
namespace {

// What the parse leaves for the options that a service screen flips at run
// time; copied into their atomic variables after each parse and reset.
int create_swath_csv_parsed = 0;
// GLib stores through a plain int pointer and knows nothing of std::atomic, so the table row
// points here. Code that reads the option uses the atomic of the same base name, which changes
// only once publish_run_time_switches has copied this value.
int down_force_control_demo_parsed = 0;
int map_neg_boundary_parsed = 0;

// Builds a row from the GLib entry and two separate initial values, one for integer kinds and one
// for doubles. The inner braces follow the field order of GOptionEntry: long name, short name,
// flags, kind, target, help, value placeholder. The flags are 0 for every row, so no entry is
// hidden, reversed or otherwise special. The helpers below differ in the kind and in the target
// pointer type, which keeps the two in step.
constexpr OptionRow row(const char* name, char short_name, GOptionArg arg, void* target, const char* help,
                        const char* arg_help, std::int64_t initial_int, double initial_real) {
  // The pointer loses its type here, and from this point on only the arg kind tells what it points
  // at. That is why stores and reset_options_to_defaults both decide by the kind, and why a row
  // should be made with a typed helper and not by calling this function directly.
  return {{name, short_name, 0, arg, target, help, arg_help}, initial_int, initial_real};
}

// A switch without a value: GLib stores 1 when it is given and leaves the target alone when it is
// absent. An absent switch therefore reads as its initial value, as with common_logging, which
// starts at 1. The 0 passed as short name means that there is no one-letter form.
constexpr OptionRow flag(const char* name, int* target, const char* help, int initial = 0) {
  return row(name, 0, G_OPTION_ARG_NONE, target, help, nullptr, initial, 0.0);
}

// Overload for switches that also have a one-letter form, such as -s for sim. The compiler picks
// it by the second argument, a character here and a pointer in the other overload. It takes no
// initial value, so these switches start at 0.
constexpr OptionRow flag(const char* name, char short_name, int* target, const char* help) {
  return row(name, short_name, G_OPTION_ARG_NONE, target, help, nullptr, 0, 0.0);
}

// A string option. GLib allocates the stored text and the variable then owns it, so it must be
// released with g_free. A row has no place for a default text, and both initial values are unused
// zeros; the starting value is the null pointer.
constexpr OptionRow text(const char* name, char** target, const char* help) {
  return row(name, 0, G_OPTION_ARG_STRING, target, help, nullptr, 0, 0.0);
}

// Like text, but for a file name: GLib keeps the argument in the file name encoding, while a plain
// string option is converted to UTF-8. Ownership is the same as for text.
constexpr OptionRow file_name(const char* name, char** target, const char* help, const char* arg_help) {
  return row(name, 0, G_OPTION_ARG_FILENAME, target, help, arg_help, 0, 0.0);
}

// A whole-number option. GLib accepts decimal or 0x-prefixed hexadecimal, and text that is not a
// number or does not fit an int fails the entire parse. The initial value comes before the
// placeholder in the parameter list, so a row that wants a placeholder has to spell out its
// initial value even when it is 0, as inactive_tk_reset_timeout does.
constexpr OptionRow integer(const char* name, int* target, const char* help, int initial = 0,
                            const char* arg_help = nullptr) {
  return row(name, 0, G_OPTION_ARG_INT, target, help, arg_help, initial, 0.0);
}

// Needed for values that use the full unsigned 32-bit range: 0xFFFFFFFF is 4294967295, which is
// above the largest int 2147483647 and would be rejected by an integer row.
constexpr OptionRow integer64(const char* name, std::int64_t* target, const char* help, std::int64_t initial = 0) {
  return row(name, 0, G_OPTION_ARG_INT64, target, help, nullptr, initial, 0.0);
}

// The initial value goes into the last field of the row and the integer one stays 0. A look-up or
// reset that read the wrong field would turn the 5.0 of sim_gps_freq into 0.
constexpr OptionRow real(const char* name, double* target, const char* help, double initial = 0.0,
                         const char* arg_help = nullptr) {
  return row(name, 0, G_OPTION_ARG_DOUBLE, target, help, arg_help, 0, initial);
}

// The option table, in the fixed order of the help output.
constexpr OptionRow kTable[] = {
    flag("allow_lintrel_with_sim_gps", &allow_lintrel_with_sim_gps,
         "allow controlling Lintrel motors with sim GPS data"),
    flag("always_log_field_map", &always_log_field_map, "always log field map data even when not planting"),
    real("boundary_scale", &boundary_scale, "set S = boundary scale in feet, defaults are {0.33, .66, 1, 2, 5}", -1.0,
         "S"),
    flag("can_logging", &can_logging, "enable CAN data logging"),
    text("comm_port_a", &comm_port_a, "serial port to use for channel A"),
    text("comm_port_b", &comm_port_b, "serial port to use for channel B"),
    text("comm_port_gps", &comm_port_gps, "serial port to use for GPS port"),
    text("comm_connect", &comm_connect, "server to connect for RS422 and RS485 communication"),
    text("comm_network_ip", &comm_network_ip, "host for Connect-style communication"),
    text("comm_network_port", &comm_network_port, "port for Connect-style communication"),
    flag("common_logging", &common_logging, "enable veltrin-logging", 1),
    integer("companion_port", &companion_port, "TCP port the companion link listens on", kCompanionPort, "P"),
    integer("compression_level", &compression_level, "compression level for field map compression", 2),
    flag("connect", &connect, "enable Connect mode"),
    flag("create_swath_csv", &create_swath_csv_parsed, "write a swath trace (swath.csv) for the current field"),
    flag("d_nbm", &d_nbm, "debug Nimbrel Module"),
    flag("d_nbm_comm_in", &d_nbm_comm_in, "debug incoming Nimbrel Module communication"),
    flag("d_nbm_log", &d_nbm_log, "debug Nimbrel Module log data"),
    flag("d_allow_setup_missing", &d_allow_setup_missing, "allow setup missing systems"),
    flag("d_terravo", &d_terravo, "debug Terravo"),
    flag("d_backlight", &d_backlight, "debug backlight"),
    integer("d_big_file_stress_acres", &d_big_file_stress_acres, "big file stress test: acres to generate"),
    real("d_big_file_stress_percent_to_process", &d_big_file_stress_percent_to_process,
         "big file stress test: percent of the file to process"),
    flag("d_calcdata", &d_calcdata, "debug calculated data"),
    flag("d_can", &d_can, "debug CAN"),
    flag("d_can_stats", &d_can_stats, "debug CAN statistics"),
    flag("d_check_strip", &d_check_strip, "debug check strip"),
    flag("d_clutch_cal", &d_clutch_cal, "debug clutch calibration"),
    flag("d_compression", &d_compression, "ename field map compression debugging"),
    flag("d_config_diagnostic_info", &d_config_diagnostic_info, "enable ConfigDiagnosticInfo debugging"),
    flag("d_config_changes", &d_config_changes, "debug configuration changes"),
    flag("d_connect", &d_connect, "debug Connect mode"),
    flag("d_connect_packet", &d_connect_packet, "debug Connect mode packets"),
    flag("d_cpm", &d_cpm, "debug CPM"),
    flag("d_detailed_log", &d_detailed_log, "enable detailed log debug messages"),
    flag("d_detailed_wprism_diagnostics", &d_detailed_wprism_diagnostics, "detailed wPrism diagnostics", 1),
    flag("d_kv_air_purge_test", &d_kv_air_purge_test, "debug Kalvorn Air Purge Test"),
    flag("d_kv_applied_force_test", &d_kv_applied_force_test, "debug Kalvorn Applied Force Test"),
    flag("d_kv_health_check", &d_kv_health_check, "debug Kalvorn health check"),
    flag("d_kv_voltage_current_test", &d_kv_voltage_current_test, "debug Kalvorn Voltage Current Test"),
    flag("d_discovery", &d_discovery, "debug row bus discovery"),
    flag("d_downforce", &d_downforce, "enable down force debugging"),
    flag("d_dug", &d_dug, "debug DUG"),
    flag("d_dug_bytestuff", &d_dug_bytestuff, "debug DUG byte stuffing"),
    flag("d_dug_no_bl", &d_dug_no_bl, "debug DUG without bootloader"),
    flag("d_dug_packet", &d_dug_packet, "debug DUG packets"),
    flag("d_dug_raw", &d_dug_raw, "debug raw DUG data"),
    flag("d_dug_echo_test", &d_dug_echo_test, "debug DUG echo test"),
    flag("d_dump", &d_dump, "can be used with other d_ variables to dump data"),
    flag("d_event_log", &d_event_log, "debug event log"),
    flag("d_event_sockets", &d_event_sockets, "debug event sockets"),
    integer("d_fake_srms", &d_fake_srms, "make the specified number of fake SRMs from data of the first SRM"),
    flag("d_fake_blower_control_module", &d_fake_blower_control_module, "make fake blower control module"),
    integer("d_fake_kdose_hd_readings_average", &d_fake_kdose_hd_readings_average,
            "faked kDose HD readings % of commanded"),
    integer("d_fake_kdose_hd_readings_spread", &d_fake_kdose_hd_readings_spread,
            "faked kDose HD readings % spread over rows"),
    flag("d_field_config", &d_field_config, "Debug field config parsing"),
    flag("d_field_map", &d_field_map, "enable debugging for the field map"),
    flag("d_field_map_import", &d_field_map_import, "debug field map import"),
    flag("d_field_map_transfer", &d_field_map_transfer, "debug field map transfers"),
    flag("force_srm_fw_update", &force_srm_fw_update, "force SRM firmware update"),
    flag("d_flush_log", &d_flush_log, "Force the log file to be line-buffered"),
    flag("d_file_monitor", &d_file_monitor, "Display file monitor debug messages"),
    flag("d_fmda", &d_fmda, "Measure and log the delay introduced by the Field Map Data Assembler"),
    flag("d_frame", &d_frame, "debug comm frames"),
    flag("d_gear_ratio_cal", &d_gear_ratio_cal, "debug gear ratio calibration"),
    flag("d_gps", &d_gps, "debug GPS"),
    flag("d_gps_filtering", &d_gps_filtering, "Debug GPS Filtering"),
    flag("d_gps_mux", &d_gps_mux, "debug GPS multiplexer"),
    flag("d_gps_popups", &d_gps_popups, "Debug GPS Popups"),
    flag("d_gui_expose", &d_gui_expose, "instrument GUI expose events"),
    flag("d_gui_expose_visual", &d_gui_expose_visual, "flash updated window areas"),
    flag("d_gui_stress", &d_gui_stress, "Stress test with only GUI portion"),
    flag("d_gui_text_cut", &d_gui_text_cut, "log each text box whose text is cut at its smallest font"),
    flag("d_gyro_offset", &d_gyro_offset, "Debug Gyro Offset"),
    flag("d_hexfile", &d_hexfile, "debug hex file loading"),
    flag("d_hexfile_data", &d_hexfile_data, "debug hex file data"),
    flag("d_incab", &d_incab, "debug incab"),
    flag("d_incab_bytestuff", &d_incab_bytestuff, "debug incab byte stuffing"),
    flag("d_incab_debug", &d_incab_debug, "debug incab debug messages"),
    flag("d_incab_incab_data", &d_incab_incab_data, "debug incab data packets"),
    flag("d_incab_raw", &d_incab_raw, "debug raw incab data"),
    flag("d_aux_values", &d_aux_values, "debug auxiliary values"),
    flag("d_lift", &d_lift, "debug planter lift and pass count logic"),
    flag("d_liquid", &d_liquid, "debug liquid sensors"),
    flag("d_liveseed", &d_liveseed, "debug live seed"),
    file_name("d_logfile", &d_logfile, "filename = optional logfile for debug data", "filename"),
    flag("d_clear_logfile", &d_clear_logfile, "clear logfile for debug data"),
    flag("d_control_delay", &d_control_delay, "debug control delays", 1),
    flag("d_logging", &d_logging, "debug logging thread"),
    flag("d_lowered_when_planting", &d_lowered_when_planting, "report the planter lowered while planting"),
    flag("d_ls", &d_ls, "debug LiveSeed peripheral"),
    flag("d_mapping", &d_mapping, "debug mapping"),
    flag("d_mapping_gui", &d_mapping_gui, "debug mapping GUI"),
    flag("d_mem_stats", &d_mem_stats, "enable dumping of memory stats every 5 minutes"),
    flag("d_micbutton", &d_micbutton, "debug mic button"),
    flag("d_mlock_tiles", &d_mlock_tiles, "lock map tiles in memory"),
    flag("d_cxultra", &d_cxultra, "enable cxultra debugging"),
    flag("d_cxultra_print", &d_cxultra_print, "enable cxultra printing debugging"),
    flag("d_network", &d_network, "debug networking"),
    flag("d_newseed", &d_newseed, "debug new seed data"),
    flag("d_packet_nbm", &d_packet_nbm, "dump Nimbrel Module packets"),
    flag("d_packet_all", &d_packet_all, "dump all packets"),
    flag("d_packet_can", &d_packet_can, "dump CAN packets"),
    flag("d_packet_incab", &d_packet_incab, "dump incab packets"),
    flag("d_packet_tk", &d_packet_tk, "dump TK packets"),
    integer64("d_packet_id", &d_packet_id, "Dump packets based on ID"),
    integer64("d_packet_mask", &d_packet_mask, "Mask when dumping packets based on ID", kLow32Mask),
    flag("d_peak_nominal_spacing", &d_peak_nominal_spacing, "debug peak nominal spacing"),
    flag("d_periph_stats", &d_periph_stats, "debug peripheral statistics"),
    flag("d_planted_map", &d_planted_map, "debug planted map"),
    flag("d_planter_control", &d_planter_control, "debug planter control"),
    flag("d_planter_model", &d_planter_model, "debug planter model"),
    flag("d_planter_model_verbose", &d_planter_model_verbose, "verbose planter model debugging"),
    flag("d_polygon", &d_polygon, "debug polygons"),
    flag("d_population", &d_population, "enable population calculation debugging"),
    flag("d_popups", &d_popups, "enable popup window debugging"),
    integer("d_preallocate_tiles", &d_preallocate_tiles, "number of map tiles to preallocate"),
    text("d_generate_popup", &d_generate_popup, "on startup, generate a popup with the specified text"),
    integer("d_generate_popup_repeat_s", &d_generate_popup_repeat_s,
            "show the generated popup again this many seconds after each answer (testing)"),
    flag("d_vtlml", &d_vtlml, "Debug VT XML parsing"),
    flag("d_printing", &d_printing, "debug printing"),
    flag("d_radar_cal", &d_radar_cal, "debug radar calibration"),
    flag("d_rasterizer", &d_rasterizer, "Debug rasterizers"),
    flag("d_recommendations", &d_recommendations, "debug recommendations"),
    flag("d_remote_comm", &d_remote_comm, "debug remote communications"),
    flag("d_replay", &d_replay, "enable replay data debugging"),
    flag("d_reset", &d_reset, "disable reset issues", 1),
    flag("d_lnm", &d_lnm, "debug Lintrel"),
    flag("d_lnm_control", &d_lnm_control, "debug Lintrel control"),
    flag("d_lnm_health_check", &d_lnm_health_check, "debug Lintrel health check"),
    flag("d_lnm_swath", &d_lnm_swath, "debug Lintrel swath control"),
    flag("d_lnm_vr", &d_lnm_vr, "debug Lintrel variable rate"),
    flag("d_rowfail", &d_rowfail, "enable row failure debugging"),
    flag("d_rs485", &d_rs485, "debug RS485"),
    flag("d_rs485_frame_ts", &d_rs485_frame_ts, "time-stamp RS485 frames"),
    integer("d_rs485_noise_before_packet", &d_rs485_noise_before_packet, "RS485 noise bytes to send before a packet"),
    flag("d_rs485_packet", &d_rs485_packet, "debug RS485 packets"),
    integer("d_rs485_partial_packet", &d_rs485_partial_packet, "RS485 partial packet test"),
    flag("d_running_get_system_config", &d_running_get_system_config, "debug get system config while running"),
    flag("d_tk_state", &d_tk_state, "debug TK state"),
    flag("d_shapefile", &d_shapefile, "debug shapefile parsing"),
    flag("d_show_hidden_events", &d_show_hidden_events, "show hidden system log events"),
    flag("d_show_tile_status", &d_show_tile_status, "show an overlay of the tile status over top of the map"),
    flag("d_simulate_lift", &d_simulate_lift, "simulate planter lift for 10 seconds every 100 seconds"),
    integer("d_sim_lnm_event", &d_sim_lnm_event,
            "make the simulated Lintrel modules report the Lintrel event of this code (700 to 779) active (testing)"),
    text("d_sim_glimora_rows", &d_sim_glimora_rows,
         "make the seed sensors of these rows (0-based, comma-separated) of the simulated planter Glimora sensors "
         "(testing)"),
    flag("d_sim_without_kalvorn_sensors", &d_sim_without_kalvorn_sensors,
         "simulate the Kalvorn row modules without their load pins and supply pressure reports (testing)"),
    integer("d_start_calibration", &d_start_calibration,
            "start the calibration of the given kind once, at the first five-second step with the planter lifted "
            "(testing)"),
    integer("d_start_test_command", &d_start_test_command,
            "post the data processing test command of the given type once, its parameters zero, at the first "
            "five-second step with the module network up (testing)"),
    integer("d_start_kdose_quick_test", &d_start_kdose_quick_test,
            "start the kDose quick test of the given product (1 or 2) once, at the first five-second step with every "
            "row it enables serving it (testing)"),
    flag("d_hold_plantable_map", &d_hold_plantable_map,
         "hold the drawing of the plantable map after its first tile row until the program ends (testing)"),
    flag("d_tessikconn", &d_tessikconn, "debug Tessik Connector"),
    flag("d_snapshot", &d_snapshot, "debug snapshots"),
    flag("d_software_update", &d_software_update, "debug software update"),
    flag("d_sound", &d_sound, "enable sound debugging"),
    flag("d_speed", &d_speed, "debug speed"),
    flag("d_streaming_coverage", &d_streaming_coverage, "debug streaming coverage"),
    flag("d_acres", &d_acres, "debug acre counting"),
    flag("d_srm_events", &d_srm_events, "debug SRM events"),
    flag("d_sv_controller", &d_sv_controller, "debug SV controller"),
    flag("d_system_info", &d_system_info, "debug system info"),
    flag("d_system_log", &d_system_log, "enable debugging for the system log"),
    flag("d_tee", &d_tee, "debug incab packet tee"),
    flag("d_testprint", &d_testprint, "print a test page"),
    flag("d_thread_perf", &d_thread_perf, "enable detailed thread performance logging"),
    flag("d_threads", &d_threads, "Debug thread startup"),
    flag("d_tilemap", &d_tilemap, "debug tile map"),
    flag("d_tilemap_verbose", &d_tilemap_verbose, "verbose tile map debugging"),
    flag("d_tile_texts", &d_tile_texts, "log the dashboard tiles' texts once a second"),
    flag("d_window_texts", &d_window_texts, "log the shown window's texts when they change"),
    flag("d_srm", &d_srm, "debug SRM"),
    flag("d_srm_detailed", &d_srm_detailed, "detailed SRM debugging"),
    flag("d_unhandled_packets", &d_unhandled_packets, "debug unhandled packets"),
    flag("d_weight_management", &d_weight_management, "debug weight management"),
    flag("d_kdose", &d_kdose, "debug kDose"),
    flag("d_krotor_health_check", &d_krotor_health_check, "enable kRotor Health Checks debugging"),
    flag("d_health_check_forced_finish", &d_health_check_forced_finish, "enable Health Checks forced finish"),
    flag("d_window", &d_window, "debug window management"),
    flag("debug_sim", &debug_sim, "debug simulation"),
    flag("diag_forced_systems", &diag_forced_systems, "Diagnostic Forced Systems"),
    flag("dis_audio", &dis_audio, "disable audio"),
    flag("dis_update", &dis_update, "disable update of TK/RUM firmware -- used for development"),
    flag("disable_alsa_dmix", &disable_alsa_dmix, "disable ALSA dmix"),
    flag("disable_can_throttling", &disable_can_throttling, "disable CAN throttling"),
    flag("disable_clear_after_gps_sim", &disable_clear_after_gps_sim,
         "disable clearing the map after GPS simulation ends"),
    flag("disable_gps", &disable_gps, "disable GPS"),
    integer("disable_gradients", &disable_gradients,
            "disable gradients on the dashboard buttons (1=gradients, 2=gradients and diamonds)"),
    flag("disable_jump_to_window", &disable_jump_to_window,
         "disable jump_to_window(), preventing automatic screen changes"),
    flag("disable_map_commit", &disable_map_commit, "disable writing planted data to the map"),
    flag("disable_mapping", &disable_mapping, "disable mapping"),
    flag("disable_cx_ultra_safety", &disable_cx_ultra_safety,
         "force CX Ultra motor and blower to always be controllable with buttons"),
    flag("disable_network", &disable_network, "disable networking support"),
    flag("disable_overplanted", &disable_overplanted, "disable overplanted mapping"),
    flag("disable_paintahead", &disable_paintahead, "disable paint ahead"),
    flag("disable_popups", &disable_popups, "disable all popup windows."),
    flag("disable_reset_after_gps_sim", &disable_reset_after_gps_sim, "disable field reset after GPS simulation ends"),
    flag("disable_screenshots", &disable_screenshots,
         "disable the automatic screenshots of the diagnose and control screens"),
    flag("disable_splash", &disable_splash, "disable splash screen"),
    flag("disable_srm_kv_popups", &disable_srm_kv_popups, "disable SRM and Kalvorn popups"),
    flag("disable_swath_cal_min_rows_check", &disable_swath_cal_min_rows_check,
         "disable the minimum rows check of swath calibration"),
    flag("disable_system_log", &disable_system_log, "disable the system log"),
    flag("disable_tk", &disable_tk, "disable TK"),
    flag("disable_lnm", &disable_lnm, "disable Lintrel"),
    flag("disable_srm", &disable_srm, "disable SRM"),
    flag("disable_cpm", &disable_cpm, "disable CPM"),
    flag("disable_kalvorn", &disable_kalvorn, "disable Kalvorn"),
    flag("disable_krotor", &disable_krotor, "disable kRotor"),
    flag("disable_edm", &disable_edm, "disable EDM"),
    flag("disable_sdrm", &disable_sdrm, "disable SDRM"),
    flag("dmpw", &dmpw, "enable DMPW"),
    flag("down_force_control_demo", &down_force_control_demo_parsed, "down force control demo mode"),
    flag("dump_font_widths", &dump_font_widths, "dump font widths to log on startup"),
    text("dump_incab_packets", &dump_incab_packets, "dump incab packets to file"),
    flag("enable_nbm_boundary_hold", &enable_nbm_boundary_hold, "enable Nimbrel Module boundary hold"),
    flag("enable_all_live_seed", &enable_all_live_seed, "enable the LiveSeed peripheral"),
    flag("enable_terravo_express", &enable_terravo_express, "Enable using VR drives for swath control", 1),
    flag("enable_compression", &enable_compression, "Enable field map compression"),
    flag("enable_decompression", &enable_decompression, "Enable field map decompression - disables compression"),
    flag("enable_boundaries", &enable_boundaries, "Enable boundary support", 1),
    flag("enable_srm_row_config", &enable_srm_row_config, "Enable SRM row config", 1),
    flag("enable_startup_pwm_cal", &enable_startup_pwm_cal, "enable PWM calibration at startup"),
    flag("enable_vtg", &enable_vtg, "enable VTG messages"),
    real("fabricated_speed", &fabricated_speed, "S = fabricated GPS speed in MPH", -1.0, "S"),
    flag("force_protobuf_field_map", &force_protobuf_field_map,
         "force the use of Google Protocol Buffer field map files"),
    integer("vr_map_depth", &vr_map_depth,
            "D = VR map bit depth (8, 16, 32, default is 8 for Gen1 or VTLML and variable on "
            "Gen2/ShapeFile)",
            -1, "D"),
    integer("frame_len_ms", &frame_len_ms, "L = rs485 frame length in ms (default is 40ms)", 40, "L"),
    integer("generate_cxultra_runs", &generate_cxultra_runs, "generates the specified number of dummy CX Ultra runs"),
    flag("gpio_frame", &gpio_frame, "toggle a GPIO on every frame"),
    flag("gpio_packet_error", &gpio_packet_error, "toggle a GPIO on packet errors"),
    integer("ground_contact_time", &ground_contact_time, "L = ground contact check time in ms (default is 80).", 80,
            "L"),
    integer("inactive_tk_reset_timeout", &inactive_tk_reset_timeout, "N = inactive TK reset timeout in seconds", 0,
            "N"),
    integer("init_frame_len_ms", &init_frame_len_ms, "L = rs485 initial frame length in ms (default is 70ms)", 90, "L"),
    flag("limit_gradient_refresh", &limit_gradient_refresh, "limit refreshing of gradients and low/high rows to .5 Hz"),
    flag("live_seed_demo", &live_seed_demo, "Show live seed demo screen"),
    integer("live_seed_demo_offset", &live_seed_demo_offset, "Live seed demo offset (1024 default)", 1024),
    integer("live_seed_demo_width", &live_seed_demo_width, "Live seed demo width (3564 default)", 3564),
    flag("log_can_test_data", &log_can_test_data, "log CAN test data"),
    flag("log_demo_data", &log_demo_data, "accumulate field map data in demo mode"),
    flag("log_gps_data", &log_gps_data, "log GPS data"),
    flag("log_srm_gyro_data", &log_srm_gyro_data, "Log high-speed SRM gyro data"),
    flag("map_neg_boundary", &map_neg_boundary_parsed, "use negative boundary map"),
    flag("cxultra", &cxultra, "CX Ultra test stand mode"),
    integer("cxultra_cycle_test", &cxultra_cycle_test, "CX Ultra cycle test"),
    integer("cxultra_vdm_limit", &cxultra_vdm_limit,
            "Override the rate at which the CXUltra motor speed is adjusted (in revs/(s*s))", 100),
    flag("paint_full_width", &paint_full_width, "paint the full row width at the outer rows"),
    integer("perf_interval", &perf_interval,
            "performance logging interval (in seconds, 15 second default, 15 second max)", 15),
    integer("print_dpi", &print_dpi, "printer resolution in DPI"),
    text("document_viewer", &document_viewer, "program that opens a printed report (xdg-open when not given)"),
    flag("profile", &profile, "enable profiling for performance debugging"),
    flag("radar_only", &radar_only, "use radar speed only"),
    text("rdh", &rdh, "remote display host server (for client only)"),
    integer("rdp", &rdp, "remote display port", -1),
    text("rdp_allowed_viewers", &rdp_allowed_viewers,
         "remote display viewers allowed to connect (comma-separated IPv4 addresses, any when empty)"),
    text("rdp_listen_address", &rdp_listen_address, "remote display listening address (every address when empty)"),
    flag("reboot_test", &reboot_test, "reboot test"),
    flag("reprocess_own_coverage", &reprocess_own_coverage, "reprocess own coverage"),
    flag("rt_dis", 'r', &rt_dis, "disable real time"),
    integer("rt_gui_pri", &rt_gui_pri, "GUI thread real time priority (1-99)"),
    integer("rt_map_pri", &rt_map_pri, "Map thread real time priority (1-99)"),
    integer("sharing_port", &sharing_port, "TCP port of display sharing started from the web setup screen",
            kSharingPort, "P"),
    flag("save_demo_config", &save_demo_config, "enable saving configuration to disk in demo mode"),
    flag("tk_cycle_test", &tk_cycle_test, "run a TK detection cycle test when on sys. info. screen"),
    flag("send_companion_data", &send_companion_data, "send data to a companion device", 1),
    flag("send_gps_element_state", &send_gps_element_state, "send GPS element state"),
    flag("sim", 's', &sim, "Use simulated data"),
    integer("sim_frame_len_ms", &sim_frame_len_ms, "L = rs485 frame length in ms when in sim mode (default is 40ms)",
            40, "L"),
    flag("sim_gps", &sim_gps, "Use simulated GPS data"),
    real("sim_gps_freq", &sim_gps_freq, "S = simulated GPS frequency in Hz", 5.0, "S"),
    flag("sim_gps_satellites", &sim_gps_satellites, "simulate GPS satellites"),
    integer("sim_slot_count", &sim_slot_count, "L = # of rs485 slots when in sim mode (default is 3)", 0, "L"),
    flag("sim_tessikfirmer", &sim_tessikfirmer, "simulate Tessik firmer"),
    integer("sim_swath_switch_ahead", &sim_swath_switch_ahead, "switch swath state when DTE = L (0.1ft resolution)", 20,
            "L"),
    flag("simulate_i2c_errors", &simulate_i2c_errors, "simulate I2C errors"),
    integer("slot_count", &slot_count, "L = # of rs485 slots per cycle (default is 25)", 25, "L"),
    flag("software_update_force_usb", &software_update_force_usb, "force software update from USB"),
    integer("system_log_freq_test", &system_log_freq_test,
            "generates fake row fail events at the specified frequency (us)", -1),
    text("tee_incab_packets_from_file", &tee_incab_packets_from_file, "read incab packets from file"),
    text("tee_incab_packets_to_file", &tee_incab_packets_to_file, "copy incab packets to file"),
    flag("tilemap", &tilemap, "use the tile map"),
    flag("use_radar_as_lnm_gps_speed", &use_radar_as_lnm_gps_speed, "use radar speed as Lintrel GPS speed"),
    flag("version", 'v', &version, "print program version"),
    flag("virtual_incab", &virtual_incab, "show a virtual incab display"),
    integer("vr_gear_ratio_cal_seeds", &vr_gear_ratio_cal_seeds, "Gear ratio calibration seed target (60 default)", 60),
    flag("glimora", &glimora, "enable Glimora"),
    flag("x86", &x86, "used when running on x86 system to disable hw specific features"),
    flag("d_firmware_programmer", &d_firmware_programmer, "debug firmware programmer"),
    flag("d_firmware_programmer_retry", &d_firmware_programmer_retry, "debug firmware programmer retries"),
    flag("d_comm_ready", &d_comm_ready, "debug comm ready"),
    flag("d_vellox_health_check", &d_vellox_health_check, "enable Vellox Health Checks debugging"),
    flag("d_kdose_health_check", &d_kdose_health_check, "enable KDose Health Checks debugging"),
    flag("d_system_health_check", &d_system_health_check, "debug System Health Checks"),
    integer("d_forced_event_code_id", &d_forced_event_code_id, "force event N on after devices detected"),
    integer("d_forced_event_code_period", &d_forced_event_code_period, "force event period in seconds (0 no toggling)"),
    integer("d_masked_event_code_id", &d_masked_event_code_id, "masked event N"),
    flag("omap", &omap, "changes required for OMAP"),
    integer("d_forced_missing_system_type", &d_forced_missing_system_type, "diagnostics forced missing system type",
            -1),
    integer("d_forced_missing_system_index", &d_forced_missing_system_index, "diagnostics forced missing system index"),
    flag("enable_insecticide_blocked_field", &enable_insecticide_blocked_field,
         "enable kRotor Insecticide blocked field"),
    flag("d_queue_packet_stats", &d_queue_packet_stats,
         "periodically dump statistics about currently allocated queue packets"),
};
// Ties the constant to the real number of rows, since the loops below run to kOptionCount and
// kNames and kEntries take their size from it. Adding or removing a row means changing
// kOptionCount by the same amount, or the build stops here.
static_assert(std::size(kTable) == kOptionCount);

// Tells at compile time whether a variable of type T may take its initial value from a row of the
// given kind. It stops, for instance, a double row from initialising an int variable.
template <typename T>
consteval bool stores(GOptionArg arg) {
  // Switches and whole numbers share the type int, so both kinds are accepted. The other two types
  // match one kind each, and any further type, char* included, falls through to false, which is
  // why string variables are not defined through the look-up.
  if constexpr (std::is_same_v<T, int>) return arg == G_OPTION_ARG_NONE || arg == G_OPTION_ARG_INT;
  if constexpr (std::is_same_v<T, std::int64_t>) return arg == G_OPTION_ARG_INT64;
  if constexpr (std::is_same_v<T, double>) return arg == G_OPTION_ARG_DOUBLE;
  return false;
}

// The rows' names, measured once so that each look-up below compares
// lengths before characters.
constexpr std::array<std::string_view, kOptionCount> kNames = [] {
  // The array has to be filled in a lambda because each view is built from the row at the same
  // index. Position i here and row i of kTable always belong together, and initial_value depends
  // on that.
  std::array<std::string_view, kOptionCount> names{};
  // Making a string_view from a character pointer counts the characters. Doing it once per row
  // keeps the compile-time work down, as each variable definition below starts its own search from
  // the first row.
  for (std::size_t i = 0; i < kOptionCount; ++i) names[i] = kTable[i].entry.long_name;
  return names;
}();

// The initial value of the option of that name, read from its row; a name
// without a row, or a row of another type, does not compile.
template <typename T>
consteval T initial_value(std::string_view name) {
  // A linear search that settles on the first row with the name. Two rows with the same long name
  // would not be noticed here; the later one would simply never be read.
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (name != kNames[i]) continue;
    const OptionRow& option = kTable[i];
    // Leaves the loop for the throw below instead of trying further rows, so a name that exists
    // with the wrong kind is reported like a missing one.
    if (!stores<T>(option.entry.arg)) break;
    // The branch follows T, which the check above has already matched to the row's kind. For
    // boundary_scale with T = double the result is -1.0 from initial_real; for companion_port with
    // T = int it is 61568 from initial_int.
    if constexpr (std::is_same_v<T, double>) {
      return option.initial_real;
    } else {
      // The integer field is 64 bits wide so that it can also hold the packet mask. Narrowing to
      // int loses nothing, because the flag and integer helpers take their initial value as an int
      // in the first place.
      return static_cast<T>(option.initial_int);
    }
  }
  // Never runs in the program. A consteval function that reaches a throw is not a constant
  // expression, so a misspelt name or a wrong type turns into a compile error at the variable's
  // definition.
  throw "no table row of this name and type";
}

// GLib walks a plain array of GOptionEntry, whereas the rows of kTable also carry initial values,
// so the entries are copied out side by side. The array is one longer than the table: the last
// element stays zeroed, and its null long name is what tells GLib where the list ends. Without
// that extra element the parser would read past the array.
constexpr std::array<GOptionEntry, kOptionCount + 1> kEntries = [] {
  std::array<GOptionEntry, kOptionCount + 1> entries{};
  for (std::size_t i = 0; i < kOptionCount; ++i) entries[i] = kTable[i].entry;
  return entries;
}();

}  // namespace

// Defines an option variable with the initial value of the row of its name.
#define OPTION_VARIABLE(type, name) type name = initial_value<type>(#name)

// The macro turns the variable's name into the look-up string, so the name and the long option
// name have to agree letter for letter. A new option needs a declaration ahead of the table, a
// row, a higher kOptionCount and a definition here. As the look-up is done by the compiler, the
// variables already hold their values before any code runs, including constructors of static
// objects elsewhere.
OPTION_VARIABLE(int, allow_lintrel_with_sim_gps);
OPTION_VARIABLE(int, always_log_field_map);
// The type given here must be the one the row was made for. This look-up finds the third row,
// stores<double> accepts its kind, and the variable starts at -1.0.
OPTION_VARIABLE(double, boundary_scale);
OPTION_VARIABLE(int, can_logging);
// String variables are written out by hand because a row holds no default text and stores refuses
// char*. They must hold either null or memory from GLib's allocator, because the reset passes them
// to g_free; pointing one at a string literal would break that.
char* comm_port_a = nullptr;
char* comm_port_b = nullptr;
char* comm_port_gps = nullptr;
char* comm_connect = nullptr;
char* comm_network_ip = nullptr;
char* comm_network_port = nullptr;
OPTION_VARIABLE(int, common_logging);
OPTION_VARIABLE(int, companion_port);
OPTION_VARIABLE(int, compression_level);
OPTION_VARIABLE(int, connect);
// The look-up goes by the row's name, so it works although the row's target is
// create_swath_csv_parsed and not this atomic. A value stored here at run time is not written back
// to the parsed integer, and the next parse or reset replaces it.
std::atomic<int> create_swath_csv{initial_value<int>("create_swath_csv")};
OPTION_VARIABLE(int, d_nbm);
OPTION_VARIABLE(int, d_nbm_comm_in);
OPTION_VARIABLE(int, d_nbm_log);
OPTION_VARIABLE(int, d_allow_setup_missing);
OPTION_VARIABLE(int, d_terravo);
OPTION_VARIABLE(int, d_backlight);
OPTION_VARIABLE(int, d_big_file_stress_acres);
OPTION_VARIABLE(double, d_big_file_stress_percent_to_process);
OPTION_VARIABLE(int, d_calcdata);
OPTION_VARIABLE(int, d_can);
OPTION_VARIABLE(int, d_can_stats);
OPTION_VARIABLE(int, d_check_strip);
OPTION_VARIABLE(int, d_clutch_cal);
OPTION_VARIABLE(int, d_compression);
OPTION_VARIABLE(int, d_config_diagnostic_info);
OPTION_VARIABLE(int, d_config_changes);
OPTION_VARIABLE(int, d_connect);
OPTION_VARIABLE(int, d_connect_packet);
OPTION_VARIABLE(int, d_cpm);
OPTION_VARIABLE(int, d_detailed_log);
OPTION_VARIABLE(int, d_detailed_wprism_diagnostics);
OPTION_VARIABLE(int, d_kv_air_purge_test);
OPTION_VARIABLE(int, d_kv_applied_force_test);
OPTION_VARIABLE(int, d_kv_health_check);
OPTION_VARIABLE(int, d_kv_voltage_current_test);
OPTION_VARIABLE(int, d_discovery);
OPTION_VARIABLE(int, d_downforce);
OPTION_VARIABLE(int, d_dug);
OPTION_VARIABLE(int, d_dug_bytestuff);
OPTION_VARIABLE(int, d_dug_no_bl);
OPTION_VARIABLE(int, d_dug_packet);
OPTION_VARIABLE(int, d_dug_raw);
OPTION_VARIABLE(int, d_dug_echo_test);
OPTION_VARIABLE(int, d_dump);
OPTION_VARIABLE(int, d_event_log);
OPTION_VARIABLE(int, d_event_sockets);
OPTION_VARIABLE(int, d_fake_srms);
OPTION_VARIABLE(int, d_fake_blower_control_module);
OPTION_VARIABLE(int, d_fake_kdose_hd_readings_average);
OPTION_VARIABLE(int, d_fake_kdose_hd_readings_spread);
OPTION_VARIABLE(int, d_field_config);
OPTION_VARIABLE(int, d_field_map);
OPTION_VARIABLE(int, d_field_map_import);
OPTION_VARIABLE(int, d_field_map_transfer);
OPTION_VARIABLE(int, force_srm_fw_update);
OPTION_VARIABLE(int, d_flush_log);
OPTION_VARIABLE(int, d_file_monitor);
OPTION_VARIABLE(int, d_fmda);
OPTION_VARIABLE(int, d_frame);
OPTION_VARIABLE(int, d_gear_ratio_cal);
OPTION_VARIABLE(int, d_gps);
OPTION_VARIABLE(int, d_gps_filtering);
OPTION_VARIABLE(int, d_gps_mux);
OPTION_VARIABLE(int, d_gps_popups);
OPTION_VARIABLE(int, d_gui_expose);
OPTION_VARIABLE(int, d_gui_expose_visual);
OPTION_VARIABLE(int, d_gui_stress);
OPTION_VARIABLE(int, d_gui_text_cut);
OPTION_VARIABLE(int, d_gyro_offset);
OPTION_VARIABLE(int, d_hexfile);
OPTION_VARIABLE(int, d_hexfile_data);
OPTION_VARIABLE(int, d_incab);
OPTION_VARIABLE(int, d_incab_bytestuff);
OPTION_VARIABLE(int, d_incab_debug);
OPTION_VARIABLE(int, d_incab_incab_data);
OPTION_VARIABLE(int, d_incab_raw);
OPTION_VARIABLE(int, d_aux_values);
OPTION_VARIABLE(int, d_lift);
OPTION_VARIABLE(int, d_liquid);
OPTION_VARIABLE(int, d_liveseed);
// Null until a file name is given. Unlike the other string options its row is a file name row, so
// the text keeps the file name encoding and may not be valid UTF-8.
char* d_logfile = nullptr;
OPTION_VARIABLE(int, d_clear_logfile);
OPTION_VARIABLE(int, d_control_delay);
OPTION_VARIABLE(int, d_logging);
OPTION_VARIABLE(int, d_lowered_when_planting);
OPTION_VARIABLE(int, d_ls);
OPTION_VARIABLE(int, d_mapping);
OPTION_VARIABLE(int, d_mapping_gui);
OPTION_VARIABLE(int, d_mem_stats);
OPTION_VARIABLE(int, d_micbutton);
OPTION_VARIABLE(int, d_mlock_tiles);
OPTION_VARIABLE(int, d_cxultra);
OPTION_VARIABLE(int, d_cxultra_print);
OPTION_VARIABLE(int, d_network);
OPTION_VARIABLE(int, d_newseed);
OPTION_VARIABLE(int, d_packet_nbm);
OPTION_VARIABLE(int, d_packet_all);
OPTION_VARIABLE(int, d_packet_can);
OPTION_VARIABLE(int, d_packet_incab);
OPTION_VARIABLE(int, d_packet_tk);
OPTION_VARIABLE(std::int64_t, d_packet_id);
// Stored in 64 bits because the initial value 4294967295 does not fit an int. The 32-bit copy is
// packet_dump_mask, which does not follow a direct change of this variable until the next parse or
// reset.
OPTION_VARIABLE(std::int64_t, d_packet_mask);
OPTION_VARIABLE(int, d_peak_nominal_spacing);
OPTION_VARIABLE(int, d_periph_stats);
OPTION_VARIABLE(int, d_planted_map);
OPTION_VARIABLE(int, d_planter_control);
OPTION_VARIABLE(int, d_planter_model);
OPTION_VARIABLE(int, d_planter_model_verbose);
OPTION_VARIABLE(int, d_polygon);
OPTION_VARIABLE(int, d_population);
OPTION_VARIABLE(int, d_popups);
OPTION_VARIABLE(int, d_preallocate_tiles);
char* d_generate_popup = nullptr;
OPTION_VARIABLE(int, d_generate_popup_repeat_s);
OPTION_VARIABLE(int, d_vtlml);
OPTION_VARIABLE(int, d_printing);
OPTION_VARIABLE(int, d_radar_cal);
OPTION_VARIABLE(int, d_rasterizer);
OPTION_VARIABLE(int, d_recommendations);
OPTION_VARIABLE(int, d_remote_comm);
OPTION_VARIABLE(int, d_replay);
OPTION_VARIABLE(int, d_reset);
OPTION_VARIABLE(int, d_lnm);
OPTION_VARIABLE(int, d_lnm_control);
OPTION_VARIABLE(int, d_lnm_health_check);
OPTION_VARIABLE(int, d_lnm_swath);
OPTION_VARIABLE(int, d_lnm_vr);
OPTION_VARIABLE(int, d_rowfail);
OPTION_VARIABLE(int, d_rs485);
OPTION_VARIABLE(int, d_rs485_frame_ts);
OPTION_VARIABLE(int, d_rs485_noise_before_packet);
OPTION_VARIABLE(int, d_rs485_packet);
OPTION_VARIABLE(int, d_rs485_partial_packet);
OPTION_VARIABLE(int, d_running_get_system_config);
OPTION_VARIABLE(int, d_tk_state);
OPTION_VARIABLE(int, d_shapefile);
OPTION_VARIABLE(int, d_show_hidden_events);
// The definitions need not follow the table, since each is found by name: this one and the next
// three stand before d_show_tile_status here but after d_sim_without_kalvorn_sensors in the table.
// Only the table's order shows in the help output.
OPTION_VARIABLE(int, d_start_calibration);
OPTION_VARIABLE(int, d_start_test_command);
OPTION_VARIABLE(int, d_start_kdose_quick_test);
OPTION_VARIABLE(int, d_hold_plantable_map);
OPTION_VARIABLE(int, d_show_tile_status);
OPTION_VARIABLE(int, d_simulate_lift);
OPTION_VARIABLE(int, d_sim_lnm_event);
char* d_sim_glimora_rows = nullptr;
OPTION_VARIABLE(int, d_sim_without_kalvorn_sensors);
OPTION_VARIABLE(int, d_tessikconn);
OPTION_VARIABLE(int, d_snapshot);
OPTION_VARIABLE(int, d_software_update);
OPTION_VARIABLE(int, d_sound);
OPTION_VARIABLE(int, d_speed);
OPTION_VARIABLE(int, d_streaming_coverage);
OPTION_VARIABLE(int, d_acres);
OPTION_VARIABLE(int, d_srm_events);
OPTION_VARIABLE(int, d_sv_controller);
OPTION_VARIABLE(int, d_system_info);
OPTION_VARIABLE(int, d_system_log);
OPTION_VARIABLE(int, d_tee);
OPTION_VARIABLE(int, d_testprint);
OPTION_VARIABLE(int, d_thread_perf);
OPTION_VARIABLE(int, d_threads);
OPTION_VARIABLE(int, d_tilemap);
OPTION_VARIABLE(int, d_tilemap_verbose);
OPTION_VARIABLE(int, d_tile_texts);
OPTION_VARIABLE(int, d_window_texts);
OPTION_VARIABLE(int, d_srm);
OPTION_VARIABLE(int, d_srm_detailed);
OPTION_VARIABLE(int, d_unhandled_packets);
OPTION_VARIABLE(int, d_weight_management);
OPTION_VARIABLE(int, d_kdose);
OPTION_VARIABLE(int, d_krotor_health_check);
OPTION_VARIABLE(int, d_health_check_forced_finish);
OPTION_VARIABLE(int, d_window);
OPTION_VARIABLE(int, debug_sim);
OPTION_VARIABLE(int, diag_forced_systems);
OPTION_VARIABLE(int, dis_audio);
OPTION_VARIABLE(int, dis_update);
OPTION_VARIABLE(int, disable_alsa_dmix);
OPTION_VARIABLE(int, disable_can_throttling);
OPTION_VARIABLE(int, disable_clear_after_gps_sim);
OPTION_VARIABLE(int, disable_gps);
OPTION_VARIABLE(int, disable_gradients);
OPTION_VARIABLE(int, disable_jump_to_window);
OPTION_VARIABLE(int, disable_map_commit);
OPTION_VARIABLE(int, disable_mapping);
OPTION_VARIABLE(int, disable_cx_ultra_safety);
OPTION_VARIABLE(int, disable_network);
OPTION_VARIABLE(int, disable_overplanted);
OPTION_VARIABLE(int, disable_paintahead);
OPTION_VARIABLE(int, disable_popups);
OPTION_VARIABLE(int, disable_reset_after_gps_sim);
OPTION_VARIABLE(int, disable_screenshots);
OPTION_VARIABLE(int, disable_splash);
OPTION_VARIABLE(int, disable_srm_kv_popups);
OPTION_VARIABLE(int, disable_swath_cal_min_rows_check);
OPTION_VARIABLE(int, disable_system_log);
OPTION_VARIABLE(int, disable_tk);
OPTION_VARIABLE(int, disable_lnm);
OPTION_VARIABLE(int, disable_srm);
OPTION_VARIABLE(int, disable_cpm);
OPTION_VARIABLE(int, disable_kalvorn);
OPTION_VARIABLE(int, disable_krotor);
OPTION_VARIABLE(int, disable_edm);
OPTION_VARIABLE(int, disable_sdrm);
OPTION_VARIABLE(int, dmpw);
// Atomic for the same reason as create_swath_csv. Its row fills down_force_control_demo_parsed, so
// reading this variable between GLib's parse and the publishing step still gives the old value.
std::atomic<int> down_force_control_demo{initial_value<int>("down_force_control_demo")};
OPTION_VARIABLE(int, dump_font_widths);
char* dump_incab_packets = nullptr;
OPTION_VARIABLE(int, enable_nbm_boundary_hold);
OPTION_VARIABLE(int, enable_all_live_seed);
OPTION_VARIABLE(int, enable_terravo_express);
OPTION_VARIABLE(int, enable_compression);
OPTION_VARIABLE(int, enable_decompression);
OPTION_VARIABLE(int, enable_boundaries);
OPTION_VARIABLE(int, enable_srm_row_config);
OPTION_VARIABLE(int, enable_startup_pwm_cal);
OPTION_VARIABLE(int, enable_vtg);
OPTION_VARIABLE(double, fabricated_speed);
OPTION_VARIABLE(int, force_protobuf_field_map);
// Starts at -1, which is none of the depths the help text lists, so the starting state can be told
// apart from a depth that was asked for.
OPTION_VARIABLE(int, vr_map_depth);
OPTION_VARIABLE(int, frame_len_ms);
OPTION_VARIABLE(int, generate_cxultra_runs);
OPTION_VARIABLE(int, gpio_frame);
OPTION_VARIABLE(int, gpio_packet_error);
OPTION_VARIABLE(int, ground_contact_time);
OPTION_VARIABLE(int, inactive_tk_reset_timeout);
OPTION_VARIABLE(int, init_frame_len_ms);
OPTION_VARIABLE(int, limit_gradient_refresh);
OPTION_VARIABLE(int, live_seed_demo);
OPTION_VARIABLE(int, live_seed_demo_offset);
OPTION_VARIABLE(int, live_seed_demo_width);
OPTION_VARIABLE(int, log_can_test_data);
OPTION_VARIABLE(int, log_demo_data);
OPTION_VARIABLE(int, log_gps_data);
OPTION_VARIABLE(int, log_srm_gyro_data);
std::atomic<int> map_neg_boundary{initial_value<int>("map_neg_boundary")};
OPTION_VARIABLE(int, cxultra);
OPTION_VARIABLE(int, cxultra_cycle_test);
OPTION_VARIABLE(int, cxultra_vdm_limit);
OPTION_VARIABLE(int, paint_full_width);
OPTION_VARIABLE(int, perf_interval);
OPTION_VARIABLE(int, print_dpi);
OPTION_VARIABLE(int, profile);
OPTION_VARIABLE(int, radar_only);
char* rdh = nullptr;
char* document_viewer = nullptr;
// Starts at -1, which is not a port number. The range check after the parse looks at
// companion_port and sharing_port, so this value is kept just as it was given.
OPTION_VARIABLE(int, rdp);
// An int and not a 16-bit type, so that a number such as 70000 arrives unchanged and parse_options
// can refuse it with a message instead of seeing a wrapped value.
OPTION_VARIABLE(int, sharing_port);
char* rdp_allowed_viewers = nullptr;
char* rdp_listen_address = nullptr;
OPTION_VARIABLE(int, reboot_test);
OPTION_VARIABLE(int, reprocess_own_coverage);
OPTION_VARIABLE(int, rt_dis);
OPTION_VARIABLE(int, rt_gui_pri);
OPTION_VARIABLE(int, rt_map_pri);
OPTION_VARIABLE(int, save_demo_config);
OPTION_VARIABLE(int, tk_cycle_test);
OPTION_VARIABLE(int, send_companion_data);
OPTION_VARIABLE(int, send_gps_element_state);
// The row's initial value is 0, yet after a successful parse this is 1 whatever the command line
// said, because apply_forced_options sets it. The same goes for disable_network, save_demo_config
// and x86. After a reset they are 0 again until the next parse.
OPTION_VARIABLE(int, sim);
OPTION_VARIABLE(int, sim_frame_len_ms);
OPTION_VARIABLE(int, sim_gps);
// The look-up takes 5.0 from the row's double field. Defining this variable as int would not
// compile, because stores<int> rejects the row's kind.
OPTION_VARIABLE(double, sim_gps_freq);
OPTION_VARIABLE(int, sim_gps_satellites);
// Holds only what was asked for, with 0 when nothing was. The count with the built-in value filled
// in is sim_slot_count_effective.
OPTION_VARIABLE(int, sim_slot_count);
OPTION_VARIABLE(int, sim_tessikfirmer);
OPTION_VARIABLE(int, sim_swath_switch_ahead);
OPTION_VARIABLE(int, simulate_i2c_errors);
OPTION_VARIABLE(int, slot_count);
OPTION_VARIABLE(int, software_update_force_usb);
OPTION_VARIABLE(int, system_log_freq_test);
char* tee_incab_packets_from_file = nullptr;
char* tee_incab_packets_to_file = nullptr;
OPTION_VARIABLE(int, tilemap);
OPTION_VARIABLE(int, use_radar_as_lnm_gps_speed);
OPTION_VARIABLE(int, version);
OPTION_VARIABLE(int, virtual_incab);
OPTION_VARIABLE(int, vr_gear_ratio_cal_seeds);
OPTION_VARIABLE(int, glimora);
OPTION_VARIABLE(int, x86);
OPTION_VARIABLE(int, d_firmware_programmer);
OPTION_VARIABLE(int, d_firmware_programmer_retry);
OPTION_VARIABLE(int, d_comm_ready);
OPTION_VARIABLE(int, d_vellox_health_check);
OPTION_VARIABLE(int, d_kdose_health_check);
OPTION_VARIABLE(int, d_system_health_check);
OPTION_VARIABLE(int, d_forced_event_code_id);
OPTION_VARIABLE(int, d_forced_event_code_period);
OPTION_VARIABLE(int, d_masked_event_code_id);
OPTION_VARIABLE(int, omap);
OPTION_VARIABLE(int, d_forced_missing_system_type);
OPTION_VARIABLE(int, d_forced_missing_system_index);
OPTION_VARIABLE(int, enable_insecticide_blocked_field);
OPTION_VARIABLE(int, d_queue_packet_stats);

#undef OPTION_VARIABLE

// Has no table row, so neither GLib nor the reset loop touches it and it is maintained by hand. It
// stays at 25 until a parse finds a positive sim_slot_count: a given 3 makes it 3, while 0 or a
// negative number leaves it as it was.
int sim_slot_count_effective = kInitialSimSlotCount;

namespace {

// Copies the three parsed integers into the atomics that the rest of the program reads. It has to
// run after the integers have been written, so it is called once GLib has parsed and again after
// the reset loop. The stores are separate, so a reader on another thread may see one switch
// updated before the next. A new option of this kind needs its own line here, or the command line
// would have no effect on it.
void publish_run_time_switches() {
  create_swath_csv.store(create_swath_csv_parsed);
  down_force_control_demo.store(down_force_control_demo_parsed);
  map_neg_boundary.store(map_neg_boundary_parsed);
}

}  // namespace
// Taken from the row at compile time, as 0 for the id and 0xFFFFFFFF for the mask below, so both
// are usable before the first parse. They are copies and not views: whoever changes d_packet_id
// later has to refresh this one as well.
std::uint32_t packet_dump_id = low32(initial_value<std::int64_t>("d_packet_id"));
std::uint32_t packet_dump_mask = low32(initial_value<std::int64_t>("d_packet_mask"));

// The span refers to the constant table itself, which lives as long as the program, so a caller
// may keep it. The rows are read-only, but the variables their arg_data pointers lead to can still
// be written, and the reset relies on that.
std::span<const OptionRow> option_table() { return kTable; }

// Gives no length, because GLib looks for the zeroed last entry instead. The array is static, so
// the pointer stays good for as long as an option context uses it.
const GOptionEntry* option_entries() { return kEntries.data(); }

}  // namespace opt

namespace {

// A marker compared in apply_logger_levels and not passed to the look-up by name; it leads to
// log4cplus's root logger. Loggers without a level of their own take their level from there.
constexpr char kRootLogger[] = "root";

// A debug switch that sets a named logger's level; a later row for the same
// logger wins.
struct LoggerLevelSwitch {
  // A pointer and not a value, because the table is fixed at compile time while the switch gets
  // its value from the parse. It is read at the moment the levels are applied.
  const int* option;
  const char* logger;
  log4cplus::LogLevel level;
};

// The rows are applied from top to bottom, so the more detailed switch of a pair must stand below
// the other. With both d_tilemap and d_tilemap_verbose given, the logger is first set to DEBUG and
// then to TRACE, and stays at TRACE; in the opposite order it would end at DEBUG and the trace
// output would be lost.
constexpr LoggerLevelSwitch kLoggerLevelSwitches[] = {
    {&opt::d_detailed_log, kRootLogger, log4cplus::INFO_LOG_LEVEL},
    {&opt::d_tilemap, "veltrin.mapping.tilemap", log4cplus::DEBUG_LOG_LEVEL},
    {&opt::d_tilemap_verbose, "veltrin.mapping.tilemap", log4cplus::TRACE_LOG_LEVEL},
    {&opt::d_polygon, "veltrin.mapping.polygon", log4cplus::TRACE_LOG_LEVEL},
    {&opt::d_shapefile, "veltrin.mapping.shapefile", log4cplus::DEBUG_LOG_LEVEL},
    {&opt::d_planter_model, "veltrin.planting.planter_model", log4cplus::DEBUG_LOG_LEVEL},
    {&opt::d_planter_model_verbose, "veltrin.planting.planter_model", log4cplus::TRACE_LOG_LEVEL},
    {&opt::d_streaming_coverage, "com.veltrin.mapping.StreamingCoverage", log4cplus::TRACE_LOG_LEVEL},
    {&opt::d_event_sockets, "com.veltrin.io.SocketDevice", log4cplus::TRACE_LOG_LEVEL},
};

// This platform always runs on simulated data, without networking, saving
// its configuration in demo mode and without the embedded display's hardware.
void apply_forced_options() {
  // Written after the parse, so it overrides whatever the command line gave. Set any earlier, GLib
  // could still change it.
  opt::sim = 1;
  // Only a positive count replaces the built-in one, so the unset value 0 never becomes the number
  // of slots in use.
  if (opt::sim_slot_count > 0) opt::sim_slot_count_effective = opt::sim_slot_count;
  opt::save_demo_config = 1;
  // The option variables stay 64 bits wide and these copies take the lower half. With 0x1F given
  // as id and no mask, they become 0x1F and 0xFFFFFFFF. Skipping this step would leave the copies
  // at their earlier values although the options had changed.
  opt::packet_dump_id = low32(opt::d_packet_id);
  opt::packet_dump_mask = low32(opt::d_packet_mask);
  opt::disable_network = 1;
  opt::x86 = 1;
  // Makes the parsed values of the three atomic switches visible. Until this call they hold what
  // the last publishing or a run-time change left in them.
  opt::publish_run_time_switches();
}

// Walks the switch table and sets a level for each switch that is on. It only ever sets levels and
// never restores them: a switch that is off leaves its logger alone, and reset_options_to_defaults
// does not undo a level set here.
void apply_logger_levels() {
  for (const LoggerLevelSwitch& level_switch : kLoggerLevelSwitches) {
    // The shutdown state is asked for again before each logger is fetched, so that log4cplus is
    // not called once logging has been shut down. The option is tested first, so nothing is asked
    // for switches that are off.
    if (*level_switch.option == 0 || veltrin::logging::isShutDown()) continue;
    // Wrapped in a view so that the comparison with kRootLogger looks at the characters. Comparing
    // two character pointers would compare addresses, which may differ for equal texts.
    const std::string_view name = level_switch.logger;
    log4cplus::Logger logger =
        name == kRootLogger ? log4cplus::Logger::getRoot() : log4cplus::Logger::getInstance(std::string(name));
    // A Logger object is a handle to shared state, so setting the level on this local copy also
    // changes the level for other holders of the same logger.
    logger.setLogLevel(level_switch.level);
  }
}

}  // namespace

// Parses, checks and applies the options, and returns false with a reason in error when GLib
// rejects the input or a port is out of range. error may be null when the caller does not want the
// text, and it is left untouched on success. GLib removes the options it recognises from argc and
// argv. After a refused port the variables already hold the parsed values, but the forced values
// and logger levels have not been applied; after a GLib error argc and argv are unchanged.
bool parse_options(int* argc, char*** argv, std::string* error) {
  GOptionContext* context = g_option_context_new("");
  // Registers the list that ends with the zeroed entry. The null translation domain means that
  // help texts are shown as they stand in the table.
  g_option_context_add_main_entries(context, opt::option_entries(), nullptr);
  // Has to be null before the call, as GLib expects an empty error slot and allocates the error
  // itself on failure.
  GError* parse_error = nullptr;
  // Writes the values straight into the variables through the entries' target pointers. Asking for
  // --help does not come back from here: GLib prints the option list and ends the process.
  const bool parsed = g_option_context_parse(context, argc, argv, &parse_error);
  // Freed before the result is examined, so that both paths release it. The error is a separate
  // allocation owned by this function, and parsed strings belong to the option variables, so
  // neither goes away with the context.
  g_option_context_free(context);
  if (!parsed) {
    // The message must be copied before the error is freed on the next line, since the text
    // belongs to the GError.
    if (error != nullptr) *error = parse_error != nullptr ? parse_error->message : "";
    g_clear_error(&parse_error);
    return false;
  }
  // Filled after the parse, so it holds the ports as they stand now, whether given or default.
  // Another port option that needs the same check only needs a further element with its own
  // message.
  const struct {
    int port;
    const char* refusal;
  } ports[] = {{opt::companion_port, "--companion_port takes a TCP port from 1 to 65535"},
               {opt::sharing_port, "--sharing_port takes a TCP port from 1 to 65535"}};
  for (const auto& port : ports) {
    // Both ends are allowed: 1 and 65535 pass, 0, -1 and 65536 are refused. The first port out of
    // range ends the parse, so with two bad ports only the one for companion_port is reported.
    if (port.port >= 1 && port.port <= kHighestPort) continue;
    if (error != nullptr) *error = port.refusal;
    return false;
  }
  // Reached only with accepted input, so a refused command line does not force options, publish
  // switches or touch loggers. It must come after GLib's parse, because it overrides some parsed
  // values and derives others from them.
  apply_forced_options();
  apply_logger_levels();
  return true;
}

// The variant for program start, where bad options end the process: it returns only if
// parse_options succeeded. A caller that wants to go on after a bad command line has to use
// parse_options itself.
void parse_command_line(int* argc, char*** argv) {
  std::string error;
  if (parse_options(argc, argv, &error)) return;
  // Printed before the g_log call because GLib can be set to abort on critical messages; the
  // detailed reason has then already been written. The log message itself carries only a general
  // text.
  std::fprintf(stderr, "option parsing failed: %s\n", error.c_str());
  g_log(nullptr, G_LOG_LEVEL_CRITICAL, "Error parsing command line");
  std::exit(kParseFailureStatus);
}

// Writes each row's initial value back through its target pointer and then rebuilds the values
// that have no row of their own. It frees the strings that earlier parses stored, so a pointer
// copied from a string option must not be used afterwards. Most option variables are plain and not
// atomic, so no other thread may be reading them meanwhile. Logger levels and argv are left as
// they are, and forced options such as sim go back to their row values.
void reset_options_to_defaults() {
  for (const opt::OptionRow& option : opt::option_table()) {
    // The row is constant, but the pointer inside it is not a pointer to constant data, so the
    // variable can be written. For the three run-time switches this is the parsed integer and not
    // the atomic.
    void* target = option.entry.arg_data;
    // The kind is the only record of the target's type, so each case has to cast to the type that
    // the matching helper accepted. A wrong cast would compile and overwrite neighbouring memory
    // or read the value wrongly.
    switch (option.entry.arg) {
      case G_OPTION_ARG_NONE:
      case G_OPTION_ARG_INT:
        *static_cast<int*>(target) = static_cast<int>(option.initial_int);
        break;
      // Handled apart from int because the full 64 bits must be written: d_packet_mask goes back
      // to 4294967295, which a cast to int would spoil.
      case G_OPTION_ARG_INT64:
        *static_cast<std::int64_t*>(target) = option.initial_int;
        break;
      // Takes the other initial field; initial_int is 0 in double rows, so boundary_scale would
      // become 0 instead of -1.0 if it were read here.
      case G_OPTION_ARG_DOUBLE:
        *static_cast<double*>(target) = option.initial_real;
        break;
      case G_OPTION_ARG_STRING:
      case G_OPTION_ARG_FILENAME: {
        char** value = static_cast<char**>(target);
        // The text came from GLib's allocator, so it goes back the same way. g_free accepts null,
        // which covers options that were never given. The pointer is cleared right after, so a
        // second reset does not free the same text twice.
        g_free(*value);
        *value = nullptr;
        break;
      }
      // The row helpers produce only the kinds handled above. A new kind would land here and keep
      // its parsed value across a reset, so it needs a case of its own, and a matching line in
      // stores if its variable is to use the look-up.
      default:
        break;
    }
  }
  // Set by hand because it has no row. Otherwise a count taken from an earlier parse would survive
  // the reset, as apply_forced_options overwrites it only for a positive sim_slot_count.
  opt::sim_slot_count_effective = kInitialSimSlotCount;
  // Has to follow the loop, which has just put the parsed integers back to 0; called before it,
  // this would publish the old values again. Run-time changes to the three switches are lost here
  // too.
  opt::publish_run_time_switches();
  // Derived from the variables the loop has just reset, so these two become 0 and 0xFFFFFFFF, the
  // same values they have at program start.
  opt::packet_dump_id = low32(opt::d_packet_id);
  opt::packet_dump_mask = low32(opt::d_packet_mask);
}
