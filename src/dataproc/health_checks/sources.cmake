list(APPEND ORV_DATAPROC_SOURCES
  health_checks/lintrel_test_results.cpp health_checks/lintrel_result_text.cpp health_checks/lintrel_result_tables.cpp
  health_checks/lintrel_test_log.cpp health_checks/health_check_objects.cpp health_checks/audio_codec_check.cpp
  health_checks/forced_event.cpp)
