list(APPEND ORV_DATAPROC_SOURCES rate_control/rate_control.cpp rate_control/rate_control_base.cpp
     rate_control/rate_control_prescription.cpp rate_control/seed_rates.cpp rate_control/rate_command_writer.cpp)
list(APPEND ORV_DATAPROC_SOURCES rate_control/prescription_lookahead.cpp rate_control/drive_enables.cpp)
list(APPEND ORV_DATAPROC_SOURCES rate_control/product_rates.cpp rate_control/kdose_rates.cpp)
