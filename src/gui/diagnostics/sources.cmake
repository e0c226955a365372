list(APPEND ORV_GUI_SOURCES diagnostics/rounded_button.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_tab_layout.cpp diagnostics/diag_update_notice.cpp
     diagnostics/diag_tab_drawing.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_state.cpp diagnostics/diagnostic_system_types.cpp)
