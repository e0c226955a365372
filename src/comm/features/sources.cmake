# The planter-feature status record.
list(APPEND ORV_COMM_SOURCES features/planter_feature_status.cpp features/planter_feature_expected.cpp
  features/planter_feature_marks.cpp features/planter_feature_report.cpp)
