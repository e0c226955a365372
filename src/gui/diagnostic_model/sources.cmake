list(APPEND ORV_GUI_SOURCES diagnostic_model/config_diagnostic_info.cpp diagnostic_model/diagnostic_pass_queries.cpp
     diagnostic_model/diagnostic_module_passes.cpp diagnostic_model/diagnostic_row_passes.cpp
     diagnostic_model/diagnostic_connector_passes.cpp diagnostic_model/diagnostic_row_final_passes.cpp
     diagnostic_model/diagnostic_lintrel_nimbrel.cpp diagnostic_model/diagnostic_lintrel_records.cpp
     diagnostic_model/diagnostic_forced_systems.cpp
     diagnostic_model/diagnostic_update_percent.cpp diagnostic_model/diagnostic_value_texts.cpp)
