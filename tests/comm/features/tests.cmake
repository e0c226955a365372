# The planter-feature status record.
list(APPEND ORV_COMM_TESTS features/planter_feature_report_test.cpp features/planter_feature_expected_test.cpp
  features/planter_feature_marks_test.cpp features/planter_feature_status_test.cpp)
list(APPEND ORV_COMM_TESTS features/planter_feature_clear_test.cpp)
