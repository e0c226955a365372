# The data-set base and the data sets' recorded-data messages.
list(APPEND ORV_COMM_SOURCES
  datasets/srm_data_message.cpp datasets/krotor_data_message.cpp datasets/row_status_messages.cpp
  datasets/liquid_messages.cpp datasets/firmer_retrovel_messages.cpp datasets/seed_data_message.cpp
  datasets/row_unit_data_message.cpp datasets/data_set_base.cpp datasets/planter_control_post.cpp)
# The live-seed collector and the row modules' message rates.
list(APPEND ORV_COMM_SOURCES datasets/live_seed_collector.cpp datasets/srm_message_stats.cpp)
# The soil-sensor data set.
list(APPEND ORV_COMM_SOURCES datasets/tessik_firmer_data_set.cpp)
# The strain-sensor data set.
list(APPEND ORV_COMM_SOURCES datasets/retrovel_data_set.cpp)
# The seed data set and its row-calculation packet.
list(APPEND ORV_COMM_SOURCES datasets/seed_data_set.cpp datasets/seed_row_calc.cpp)
list(APPEND ORV_COMM_SOURCES datasets/srm_status_data_set.cpp)
list(APPEND ORV_COMM_SOURCES
  datasets/liquid_status_data_set.cpp datasets/liquid_status_logs.cpp datasets/liquid_status_events.cpp)
list(APPEND ORV_COMM_SOURCES datasets/edrive_status_data_set.cpp datasets/edrive_status_logs.cpp)
list(APPEND ORV_COMM_SOURCES datasets/new_seed_data_set.cpp datasets/new_seed_packets.cpp)
list(APPEND ORV_COMM_SOURCES datasets/row_unit_data_set.cpp datasets/row_unit_packets.cpp)
list(APPEND ORV_COMM_SOURCES datasets/status_report.cpp datasets/insecticide_data_set.cpp)
list(APPEND ORV_COMM_SOURCES datasets/vellox_data_set.cpp)
list(APPEND ORV_COMM_SOURCES datasets/wprism_data_set.cpp)
list(APPEND ORV_COMM_SOURCES datasets/down_force_data_set.cpp datasets/down_force_status_data_set.cpp)
