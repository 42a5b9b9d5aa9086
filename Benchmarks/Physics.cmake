# Steps a level-sized world with rays, under both step mappings.
add_executable(PhysicsBenchmark ${CMAKE_CURRENT_SOURCE_DIR}/PhysicsBenchmark.cpp)
target_link_libraries(PhysicsBenchmark PRIVATE skarn_engine benchmark::benchmark)
skarn_set_warnings(PhysicsBenchmark)
