list(APPEND ORV_GUI_SOURCES diagnostics/rounded_button.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_tab_layout.cpp)
