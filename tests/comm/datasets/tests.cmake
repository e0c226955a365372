list(APPEND ORV_COMM_TESTS
  datasets/drive_messages_test.cpp datasets/row_status_messages_test.cpp datasets/liquid_messages_test.cpp
  datasets/firmer_retrovel_messages_test.cpp datasets/seed_and_row_unit_messages_test.cpp
  datasets/data_set_base_test.cpp datasets/data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/insecticide_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/vellox_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/wprism_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/down_force_data_sets_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/status_report_test.cpp)
