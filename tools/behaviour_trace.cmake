# The behaviour trace (tools/behaviour_trace.cpp), run and compared at two
# revisions by scripts/compare_behaviour.sh. Built with the game so that it
# keeps building, but never run by CTest. The script copies this file and the
# source into an older revision that has neither, and includes this file at
# the end of that revision's CMakeLists.txt.
add_executable(behaviour_trace tools/behaviour_trace.cpp)
if(TARGET levelplay)
  target_link_libraries(behaviour_trace PRIVATE levelplay)
else()
  # An older revision, whose level player is a header of tests/support that
  # reads the kept shots from the source folder.
  target_link_libraries(behaviour_trace PRIVATE game)
  target_include_directories(behaviour_trace PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(behaviour_trace PRIVATE MV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
add_dependencies(behaviour_trace assets)
