list(APPEND ORV_GUI_TESTS widgets/hybrid_label_colors_test.cpp widgets/text_box_values_test.cpp
     widgets/text_box_layout_test.cpp widgets/text_box_drawing_test.cpp widgets/button_painting_test.cpp
     widgets/widget_helpers_test.cpp)
list(APPEND ORV_GUI_TESTS widgets/rounded_button_test.cpp widgets/picture_cache_test.cpp)
# Compiled alone: joining a batch would move the later batches' files, some of
# which lean on what their batch-mates include.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/widgets/picture_cache_test.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
