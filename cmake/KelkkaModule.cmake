# One static library per source folder: every .cpp in the folder belongs to it, so adding
# a component is adding a file pair, with no list to keep in step.
#   kelkka_module(NAME kelkka_core DIR platform/core DEPS glm::glm ... [EXCLUDE main.cpp])
function(kelkka_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/*.cpp")
  foreach(excluded ${M_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/${excluded}")
  endforeach()
  add_library(${M_NAME} STATIC ${sources})
  target_include_directories(${M_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
endfunction()

# A GoogleTest program registered with CTest, one CTest entry per test case.
#   kelkka_test(NAME core_tests SOURCES a.cpp b.cpp DEPS kelkka_core)
function(kelkka_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  # Shared test support ("support/TempDir.h").
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()
