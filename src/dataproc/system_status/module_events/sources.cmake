list(APPEND ORV_DATAPROC_SOURCES
     system_status/module_events/can_test_capture.cpp
     system_status/module_events/gps_location_handlers.cpp
     system_status/module_events/gui_forwards.cpp
     system_status/module_events/notification_handler.cpp
     system_status/module_events/planter_state_handlers.cpp
     system_status/module_events/readiness_handlers.cpp
     system_status/module_events/row_unit_handler.cpp
     system_status/module_events/test_response_handlers.cpp
     system_status/module_events/update_status_handlers.cpp)
