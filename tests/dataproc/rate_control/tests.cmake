list(APPEND ORV_DATAPROC_TESTS rate_control/product_rates_test.cpp)
