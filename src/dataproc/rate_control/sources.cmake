list(APPEND ORV_DATAPROC_SOURCES rate_control/rate_control.cpp rate_control/rate_control_base.cpp
     rate_control/rate_control_prescription.cpp rate_control/seed_rates.cpp rate_control/rate_command_writer.cpp)
