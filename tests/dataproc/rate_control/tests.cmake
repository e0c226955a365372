list(APPEND ORV_DATAPROC_TESTS rate_control/seed_rates_test.cpp rate_control/rate_control_test.cpp
     rate_control/rate_command_writer_test.cpp)
list(APPEND ORV_DATAPROC_TESTS rate_control/prescription_lookahead_test.cpp rate_control/drive_enables_test.cpp)
list(APPEND ORV_DATAPROC_TESTS rate_control/product_rates_test.cpp)
