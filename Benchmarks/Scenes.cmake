# Scene update and drawing with many actors. Needs a display (Xvfb is fine).
add_executable(SceneBenchmark SceneBenchmark.cpp)
target_link_libraries(SceneBenchmark PRIVATE skarn_engine benchmark::benchmark)
skarn_set_warnings(SceneBenchmark)
