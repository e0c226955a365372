list(APPEND ORV_DATAPROC_TESTS
  messages/button_state_test.cpp messages/planting_data_message_test.cpp messages/processed_messages_test.cpp)
