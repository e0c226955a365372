list(APPEND ORV_DATAPROC_SOURCES monitors/autoload_status.cpp monitors/cab_control_monitor.cpp monitors/field_map_index.cpp monitors/position_history.cpp
  monitors/swath_section_status.cpp monitors/vr_drive_state.cpp monitors/vr_drive_reports.cpp monitors/manual_vr.cpp
  monitors/population_targets.cpp monitors/population_set_points.cpp monitors/population_sends.cpp
  monitors/hex_shaft_error.cpp monitors/population_row_states.cpp monitors/row_failure_monitor.cpp
  monitors/row_failure_alarms.cpp monitors/live_planting_rows.cpp monitors/srm_events.cpp monitors/srm_events_update.cpp
  monitors/kdose_flow_limits.cpp monitors/kdose_manual_rates.cpp monitors/kdose_status_packets.cpp)
