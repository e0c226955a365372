list(APPEND ORV_DATAPROC_SOURCES rate_control/product_rates.cpp rate_control/kdose_rates.cpp)
