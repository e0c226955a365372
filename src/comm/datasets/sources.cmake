# The data-set base and the data sets' recorded-data messages.
list(APPEND ORV_COMM_SOURCES
  datasets/srm_data_message.cpp datasets/krotor_data_message.cpp datasets/row_status_messages.cpp
  datasets/liquid_messages.cpp datasets/firmer_retrovel_messages.cpp datasets/seed_data_message.cpp
  datasets/row_unit_data_message.cpp datasets/data_set_base.cpp datasets/planter_control_post.cpp)
list(APPEND ORV_COMM_SOURCES datasets/status_report.cpp datasets/insecticide_data_set.cpp)
list(APPEND ORV_COMM_SOURCES datasets/vellox_data_set.cpp)
list(APPEND ORV_COMM_SOURCES datasets/wprism_data_set.cpp)
list(APPEND ORV_COMM_SOURCES datasets/down_force_data_set.cpp datasets/down_force_status_data_set.cpp)
