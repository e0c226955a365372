list(APPEND ORV_GUI_SOURCES diagnostics/rounded_button.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_state.cpp diagnostics/diagnostic_system_types.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/config_diagnostic_info.cpp diagnostics/diagnostic_pass_queries.cpp
     diagnostics/diagnostic_module_passes.cpp diagnostics/diagnostic_row_passes.cpp
     diagnostics/diagnostic_connector_passes.cpp diagnostics/diagnostic_row_final_passes.cpp
     diagnostics/diagnostic_lintrel_nimbrel.cpp diagnostics/diagnostic_forced_systems.cpp
     diagnostics/diagnostic_update_percent.cpp)
