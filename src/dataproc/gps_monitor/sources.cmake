list(APPEND ORV_DATAPROC_SOURCES gps_monitor/gps_monitor.cpp gps_monitor/gps_monitor_tick.cpp
  gps_monitor/gps_monitor_checks.cpp gps_monitor/gps_monitor_popups.cpp gps_monitor/gps_monitor_outputs.cpp
  gps_monitor/gps_logging_command.cpp)
