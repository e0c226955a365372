list(APPEND ORV_GUI_SOURCES sections/section.cpp sections/section_list.cpp sections/planter_rows.cpp
     sections/panel_painters.cpp sections/drive_brand_labels.cpp sections/drive_motor_section.cpp
     sections/section_rows_text.cpp sections/boundary_file.cpp)
list(APPEND ORV_GUI_SOURCES sections/switch_toggle_sections.cpp sections/firmer_pin_sections.cpp)
