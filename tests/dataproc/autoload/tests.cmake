list(APPEND ORV_DATAPROC_TESTS
  autoload/autoload_load_test.cpp autoload/autoload_calibration_test.cpp autoload/autoload_outputs_test.cpp)
