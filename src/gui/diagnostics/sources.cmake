list(APPEND ORV_GUI_SOURCES diagnostics/rounded_button.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_state.cpp diagnostics/diagnostic_system_types.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/level_two_layout.cpp)
