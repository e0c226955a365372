list(APPEND ORV_GUI_TESTS widgets/hybrid_label_colors_test.cpp)
