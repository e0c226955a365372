list(APPEND ORV_COMM_TESTS
  datasets/drive_messages_test.cpp datasets/row_status_messages_test.cpp datasets/liquid_messages_test.cpp
  datasets/firmer_retrovel_messages_test.cpp datasets/seed_and_row_unit_messages_test.cpp
  datasets/data_set_base_test.cpp datasets/data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/live_seed_collector_test.cpp datasets/srm_message_stats_test.cpp)
# The soil-sensor data set.
list(APPEND ORV_COMM_TESTS datasets/tessik_firmer_data_set_test.cpp)
# The strain-sensor data set.
list(APPEND ORV_COMM_TESTS datasets/retrovel_data_set_test.cpp)
# The seed data set, its windows and its row-calculation packet.
list(APPEND ORV_COMM_TESTS datasets/seed_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/srm_status_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/liquid_status_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/edrive_status_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/new_seed_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/row_unit_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/insecticide_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/vellox_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/wprism_data_set_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/down_force_data_sets_test.cpp)
list(APPEND ORV_COMM_TESTS datasets/row_table_timing_test.cpp)
