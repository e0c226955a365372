list(APPEND ORV_DATAPROC_TESTS routing/dc_dispatch_test.cpp routing/periodic_tasks_test.cpp)
