// Command-line options: one process-wide variable per option, written once
// by parse_command_line before any worker thread exists and read without
// locks afterwards. Flags and integers are int, 64-bit integers int64_t,
// floating-point values double; text and file-name options are strings owned
// by GLib, null when not given.
#pragma once

#include <glib.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

namespace opt {

// The option variables, in the order of the option table.
extern int allow_lintrel_with_sim_gps;
extern int always_log_field_map;
extern double boundary_scale;
extern int can_logging;
extern char* comm_port_a;
extern char* comm_port_b;
extern char* comm_port_gps;
extern char* comm_connect;
extern char* comm_network_ip;
extern char* comm_network_port;
extern int common_logging;
extern int companion_port;
extern int compression_level;
extern int connect;
// Flipped at run time by a service screen while other threads read it.
extern std::atomic<int> create_swath_csv;
extern int d_nbm;
extern int d_nbm_comm_in;
extern int d_nbm_log;
extern int d_allow_setup_missing;
extern int d_terravo;
extern int d_backlight;
extern int d_big_file_stress_acres;
extern double d_big_file_stress_percent_to_process;
extern int d_calcdata;
extern int d_can;
extern int d_can_stats;
extern int d_check_strip;
extern int d_clutch_cal;
extern int d_compression;
extern int d_config_diagnostic_info;
extern int d_config_changes;
extern int d_connect;
extern int d_connect_packet;
extern int d_cpm;
extern int d_detailed_log;
extern int d_detailed_wprism_diagnostics;
extern int d_kv_air_purge_test;
extern int d_kv_applied_force_test;
extern int d_kv_health_check;
extern int d_kv_voltage_current_test;
extern int d_discovery;
extern int d_downforce;
extern int d_dug;
extern int d_dug_bytestuff;
extern int d_dug_no_bl;
extern int d_dug_packet;
extern int d_dug_raw;
extern int d_dug_echo_test;
extern int d_dump;
extern int d_event_log;
extern int d_event_sockets;
extern int d_fake_srms;
extern int d_fake_blower_control_module;
extern int d_fake_kdose_hd_readings_average;
extern int d_fake_kdose_hd_readings_spread;
extern int d_field_config;
extern int d_field_map;
extern int d_field_map_import;
extern int d_field_map_transfer;
extern int force_srm_fw_update;
extern int d_flush_log;
extern int d_file_monitor;
extern int d_fmda;
extern int d_frame;
extern int d_gear_ratio_cal;
extern int d_gps;
extern int d_gps_filtering;
extern int d_gps_mux;
extern int d_gps_popups;
extern int d_gui_expose;
extern int d_gui_expose_visual;
extern int d_gui_stress;
extern int d_gui_text_cut;
extern int d_gyro_offset;
extern int d_hexfile;
extern int d_hexfile_data;
extern int d_incab;
extern int d_incab_bytestuff;
extern int d_incab_debug;
extern int d_incab_incab_data;
extern int d_incab_raw;
extern int d_aux_values;
extern int d_lift;
extern int d_liquid;
extern int d_liveseed;
extern char* d_logfile;
extern int d_clear_logfile;
extern int d_control_delay;
extern int d_logging;
extern int d_lowered_when_planting;
extern int d_ls;
extern int d_mapping;
extern int d_mapping_gui;
extern int d_mem_stats;
extern int d_micbutton;
extern int d_mlock_tiles;
extern int d_cxultra;
extern int d_cxultra_print;
extern int d_network;
extern int d_newseed;
extern int d_packet_nbm;
extern int d_packet_all;
extern int d_packet_can;
extern int d_packet_incab;
extern int d_packet_tk;
extern std::int64_t d_packet_id;
extern std::int64_t d_packet_mask;
extern int d_peak_nominal_spacing;
extern int d_periph_stats;
extern int d_planted_map;
extern int d_planter_control;
extern int d_planter_model;
extern int d_planter_model_verbose;
extern int d_polygon;
extern int d_population;
extern int d_popups;
extern int d_preallocate_tiles;
extern char* d_generate_popup;
extern int d_generate_popup_repeat_s;
extern int d_vtlml;
extern int d_printing;
extern int d_radar_cal;
extern int d_rasterizer;
extern int d_recommendations;
extern int d_remote_comm;
extern int d_replay;
extern int d_reset;
extern int d_lnm;
extern int d_lnm_control;
extern int d_lnm_health_check;
extern int d_lnm_swath;
extern int d_lnm_vr;
extern int d_rowfail;
extern int d_rs485;
extern int d_rs485_frame_ts;
extern int d_rs485_noise_before_packet;
extern int d_rs485_packet;
extern int d_rs485_partial_packet;
extern int d_running_get_system_config;
extern int d_tk_state;
extern int d_shapefile;
extern int d_show_hidden_events;
extern int d_start_calibration;
extern int d_start_test_command;
extern int d_start_kdose_quick_test;
extern int d_hold_plantable_map;
extern int d_show_tile_status;
extern int d_simulate_lift;
extern int d_sim_lnm_event;
extern char* d_sim_glimora_rows;
extern int d_sim_without_kalvorn_sensors;
extern int d_tessikconn;
extern int d_snapshot;
extern int d_software_update;
extern int d_sound;
extern int d_speed;
extern int d_streaming_coverage;
extern int d_acres;
extern int d_srm_events;
extern int d_sv_controller;
extern int d_system_info;
extern int d_system_log;
extern int d_tee;
extern int d_testprint;
extern int d_thread_perf;
extern int d_threads;
extern int d_tilemap;
extern int d_tilemap_verbose;
extern int d_tile_texts;
extern int d_window_texts;
extern int d_srm;
extern int d_srm_detailed;
extern int d_unhandled_packets;
extern int d_weight_management;
extern int d_kdose;
extern int d_krotor_health_check;
extern int d_health_check_forced_finish;
extern int d_window;
extern int debug_sim;
extern int diag_forced_systems;
extern int dis_audio;
extern int dis_update;
extern int disable_alsa_dmix;
extern int disable_can_throttling;
extern int disable_clear_after_gps_sim;
extern int disable_gps;
extern int disable_gradients;
extern int disable_jump_to_window;
extern int disable_map_commit;
extern int disable_mapping;
extern int disable_cx_ultra_safety;
extern int disable_network;
extern int disable_overplanted;
extern int disable_paintahead;
extern int disable_popups;
extern int disable_reset_after_gps_sim;
extern int disable_screenshots;
extern int disable_splash;
extern int disable_srm_kv_popups;
extern int disable_swath_cal_min_rows_check;
extern int disable_system_log;
extern int disable_tk;
extern int disable_lnm;
extern int disable_srm;
extern int disable_cpm;
extern int disable_kalvorn;
extern int disable_krotor;
extern int disable_edm;
extern int disable_sdrm;
extern int dmpw;
// Flipped at run time by a service screen while other threads read it.
extern std::atomic<int> down_force_control_demo;
extern int dump_font_widths;
extern char* dump_incab_packets;
extern int enable_nbm_boundary_hold;
extern int enable_all_live_seed;
extern int enable_terravo_express;
extern int enable_compression;
extern int enable_decompression;
extern int enable_boundaries;
extern int enable_srm_row_config;
extern int enable_startup_pwm_cal;
extern int enable_vtg;
extern double fabricated_speed;
extern int force_protobuf_field_map;
extern int vr_map_depth;
extern int frame_len_ms;
extern int generate_cxultra_runs;
extern int gpio_frame;
extern int gpio_packet_error;
extern int ground_contact_time;
extern int inactive_tk_reset_timeout;
extern int init_frame_len_ms;
extern int limit_gradient_refresh;
extern int live_seed_demo;
extern int live_seed_demo_offset;
extern int live_seed_demo_width;
extern int log_can_test_data;
extern int log_demo_data;
extern int log_gps_data;
extern int log_srm_gyro_data;
// Flipped at run time by a service screen while other threads read it.
extern std::atomic<int> map_neg_boundary;
extern int cxultra;
extern int cxultra_cycle_test;
extern int cxultra_vdm_limit;
extern int paint_full_width;
extern int perf_interval;
extern int print_dpi;
extern int profile;
extern int radar_only;
extern char* rdh;
// The program a printed report is handed to.
extern char* document_viewer;
extern int rdp;
extern int sharing_port;
extern char* rdp_allowed_viewers;
extern char* rdp_listen_address;
extern int reboot_test;
extern int reprocess_own_coverage;
extern int rt_dis;
extern int rt_gui_pri;
extern int rt_map_pri;
extern int save_demo_config;
extern int tk_cycle_test;
extern int send_companion_data;
extern int send_gps_element_state;
extern int sim;
extern int sim_frame_len_ms;
extern int sim_gps;
extern double sim_gps_freq;
extern int sim_gps_satellites;
extern int sim_slot_count;
extern int sim_tessikfirmer;
extern int sim_swath_switch_ahead;
extern int simulate_i2c_errors;
extern int slot_count;
extern int software_update_force_usb;
extern int system_log_freq_test;
extern char* tee_incab_packets_from_file;
extern char* tee_incab_packets_to_file;
extern int tilemap;
extern int use_radar_as_lnm_gps_speed;
extern int version;
extern int virtual_incab;
extern int vr_gear_ratio_cal_seeds;
extern int glimora;
extern int x86;
extern int d_firmware_programmer;
extern int d_firmware_programmer_retry;
extern int d_comm_ready;
extern int d_vellox_health_check;
extern int d_kdose_health_check;
extern int d_system_health_check;
extern int d_forced_event_code_id;
extern int d_forced_event_code_period;
extern int d_masked_event_code_id;
extern int omap;
extern int d_forced_missing_system_type;
extern int d_forced_missing_system_index;
extern int enable_insecticide_blocked_field;
extern int d_queue_packet_stats;

// Derived after parsing: the row-bus slot count used in simulation (25 unless
// sim_slot_count is above 0) and the packet-dump filter, the low 32 bits of
// d_packet_id and d_packet_mask.
extern int sim_slot_count_effective;
extern std::uint32_t packet_dump_id;
extern std::uint32_t packet_dump_mask;

// One row of the option table: the GLib entry and the initial value of its
// variable (initial_int for flags and integers, initial_real for
// floating-point; text and file-name options always start null).
struct OptionRow {
  GOptionEntry entry;
  std::int64_t initial_int;
  double initial_real;
};

// The option table in its fixed order (the help output lists it so).
std::span<const OptionRow> option_table();

// The table's GLib entries, terminated by an all-null entry.
const GOptionEntry* option_entries();

}  // namespace opt

// Parses the command line, removing the options it recognises from argc and
// argv, then forces the options of this platform, derives the simulation slot
// count and the packet-dump filter and sets the named-logger levels of the
// debug switches. On failure returns false with GLib's message in *error and
// leaves every variable as it was.
bool parse_options(int* argc, char*** argv, std::string* error);

// parse_options, ending the process with status 1 on a parse error.
void parse_command_line(int* argc, char*** argv);

// Puts every option variable and derived value back to its initial value,
// freeing the texts GLib allocated.
void reset_options_to_defaults();
