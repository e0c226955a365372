list(APPEND ORV_DATAPROC_TESTS
     system_status/module_events/gps_location_test.cpp
     system_status/module_events/gui_forwards_test.cpp
     system_status/module_events/notification_test.cpp
     system_status/module_events/planter_state_test.cpp
     system_status/module_events/readiness_test.cpp
     system_status/module_events/row_unit_handler_test.cpp
     system_status/module_events/test_responses_test.cpp
     system_status/module_events/update_status_test.cpp)
