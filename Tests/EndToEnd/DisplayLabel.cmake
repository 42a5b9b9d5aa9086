# Every end-to-end test needs a display.
foreach(test_name IN LISTS EndToEndTests_TESTS)
  set_tests_properties("${test_name}" PROPERTIES LABELS display RUN_SERIAL TRUE)
endforeach()
