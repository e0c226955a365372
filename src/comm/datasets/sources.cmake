# The data-set framework, the recorded-data message builders and the row
# data sets with their packets.
list(APPEND ORV_COMM_SOURCES
  datasets/data_set_base.cpp datasets/planter_control_post.cpp datasets/status_report.cpp
  datasets/srm_data_message.cpp datasets/krotor_data_message.cpp datasets/row_status_messages.cpp
  datasets/liquid_messages.cpp datasets/firmer_retrovel_messages.cpp datasets/seed_data_message.cpp
  datasets/row_unit_data_message.cpp
  datasets/seed_data_set.cpp datasets/seed_row_calc.cpp
  datasets/row_unit_data_set.cpp datasets/row_unit_packets.cpp
  datasets/new_seed_data_set.cpp datasets/new_seed_packets.cpp
  datasets/edrive_status_data_set.cpp datasets/edrive_status_logs.cpp
  datasets/srm_status_data_set.cpp
  datasets/liquid_status_data_set.cpp datasets/liquid_status_logs.cpp datasets/liquid_status_events.cpp
  datasets/insecticide_data_set.cpp datasets/vellox_data_set.cpp datasets/wprism_data_set.cpp
  datasets/down_force_data_set.cpp datasets/down_force_status_data_set.cpp
  datasets/tessik_firmer_data_set.cpp datasets/retrovel_data_set.cpp
  datasets/live_seed_collector.cpp datasets/srm_message_stats.cpp)
# The SRM daisy-chain addressing.
list(APPEND ORV_COMM_SOURCES datasets/srm_daisy_chain.cpp)
# The scaled fields of the soil and strain sensor messages.
list(APPEND ORV_COMM_SOURCES datasets/scaled_fields.cpp)
