list(APPEND ORV_DATAPROC_SOURCES
  autoload/autoload.cpp autoload/autoload_load.cpp autoload/autoload_calibration.cpp autoload/autoload_outputs.cpp)
