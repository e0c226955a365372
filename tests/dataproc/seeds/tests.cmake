list(APPEND ORV_DATAPROC_TESTS seeds/seed_reports_test.cpp)
