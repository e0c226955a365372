list(APPEND ORV_GUI_SOURCES diagnostics/rounded_button.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/system_log_screen.cpp diagnostics/system_log_details.cpp)
