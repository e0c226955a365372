list(APPEND ORV_DATAPROC_SOURCES
  messages/button_state.cpp messages/planting_data_message.cpp messages/diagnostic_data_message.cpp
  messages/processed_seed_data_message.cpp messages/processed_row_unit_message.cpp messages/nimbrel_data_message.cpp)
