list(APPEND ORV_DATAPROC_SOURCES population/population_sample.cpp population/drive_rate_table.cpp
     population/make_sample.cpp population/population_averager.cpp)
