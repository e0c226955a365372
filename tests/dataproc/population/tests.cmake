list(APPEND ORV_DATAPROC_TESTS population/population_sample_test.cpp population/drive_rate_table_test.cpp
     population/make_sample_test.cpp)
list(APPEND ORV_DATAPROC_TESTS population/population_averager_test.cpp)
