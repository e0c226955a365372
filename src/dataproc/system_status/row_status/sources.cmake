list(APPEND ORV_DATAPROC_SOURCES
     system_status/row_status/row_status.cpp
     system_status/row_status/row_unit_reports.cpp
     system_status/row_status/rum_stats_window.cpp
     system_status/row_status/row_data.cpp
     system_status/row_status/row_alerts.cpp
     system_status/row_status/rum_update_notices.cpp)
