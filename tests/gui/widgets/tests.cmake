list(APPEND ORV_GUI_TESTS widgets/hybrid_label_colors_test.cpp widgets/text_box_values_test.cpp
     widgets/text_box_layout_test.cpp widgets/text_box_drawing_test.cpp widgets/button_painting_test.cpp
     widgets/widget_helpers_test.cpp)
list(APPEND ORV_GUI_TESTS widgets/rounded_button_test.cpp)
