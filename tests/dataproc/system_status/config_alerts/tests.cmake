list(APPEND ORV_DATAPROC_TESTS system_status/config_alerts/feature_status_rules_test.cpp
     system_status/config_alerts/mismatch_notices_test.cpp)
