list(APPEND ORV_GUI_SOURCES diagnostics/rounded_button.cpp)
