list(APPEND ORV_DATAPROC_TESTS rate_control/seed_rates_test.cpp rate_control/rate_control_test.cpp
     rate_control/rate_command_writer_test.cpp)
