list(APPEND ORV_COMM_TESTS
  datasets/data_set_base_test.cpp datasets/data_set_test.cpp datasets/row_table_timing_test.cpp
  datasets/drive_messages_test.cpp datasets/row_status_messages_test.cpp datasets/liquid_messages_test.cpp
  datasets/firmer_retrovel_messages_test.cpp datasets/seed_and_row_unit_messages_test.cpp
  datasets/seed_data_set_test.cpp datasets/row_unit_data_set_test.cpp datasets/new_seed_data_set_test.cpp
  datasets/edrive_status_data_set_test.cpp datasets/srm_status_data_set_test.cpp
  datasets/liquid_status_data_set_test.cpp datasets/insecticide_data_set_test.cpp datasets/vellox_data_set_test.cpp
  datasets/wprism_data_set_test.cpp datasets/down_force_data_sets_test.cpp
  datasets/tessik_firmer_data_set_test.cpp datasets/retrovel_data_set_test.cpp
  datasets/live_seed_collector_test.cpp datasets/srm_message_stats_test.cpp)
# The SRM daisy-chain addressing.
list(APPEND ORV_COMM_TESTS datasets/srm_daisy_chain_test.cpp)
# The scaled field accessors.
list(APPEND ORV_COMM_TESTS datasets/scaled_fields_test.cpp)
