list(APPEND ORV_DATAPROC_SOURCES system_status/config_alerts/feature_status_rules.cpp
     system_status/config_alerts/mismatch_notices.cpp system_status/config_alerts/mismatch_questions.cpp)
