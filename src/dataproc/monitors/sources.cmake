list(APPEND ORV_DATAPROC_SOURCES monitors/autoload_status.cpp monitors/cab_control_monitor.cpp monitors/field_map_index.cpp monitors/position_history.cpp
  monitors/rate_controls.cpp)
