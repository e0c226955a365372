list(APPEND ORV_GUI_TESTS sections/section_test.cpp sections/section_list_test.cpp sections/planter_rows_test.cpp
     sections/panel_painters_test.cpp sections/drive_brand_labels_test.cpp sections/section_rows_text_test.cpp
     sections/boundary_file_test.cpp sections/status_section_boxes_test.cpp)
