# The data generators, each registered once (tools/CMakeLists.txt):
#   kelkka_generator(NAME sleds TEST Generators.X LABELS race NOTE "Written by tools/…"
#                    COMMAND ${Python3_EXECUTABLE} -B tools/sledgen/sledgen.py @OUT@ [DEPENDS target])
# COMMAND writes into the folder @OUT@ stands for, laid out as data/ is. Each generator gets a
# build target, generate_<NAME>, that runs it into data/; the target `generate` runs them all.
# Its freshness test (registered by tests/generators) runs it into a scratch folder and checks
# that every file it writes is in data/ as written and carries NOTE, and that no file in data/
# carries NOTE that it no longer writes (cmake/CheckGenerated.cmake).
add_custom_target(generate)
set_property(GLOBAL PROPERTY KELKKA_GENERATOR_TESTS "")

function(kelkka_generator)
  cmake_parse_arguments(G "" "NAME;TEST;LABELS;NOTE" "COMMAND;DEPENDS" ${ARGN})
  set(data "${PROJECT_SOURCE_DIR}/data")
  string(REPLACE "@OUT@" "${data}" run "${G_COMMAND}")
  add_custom_target(generate_${G_NAME} COMMAND ${run} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "generate_${G_NAME}: writing data/" VERBATIM)
  if(G_DEPENDS)
    add_dependencies(generate_${G_NAME} ${G_DEPENDS})
  endif()
  add_dependencies(generate generate_${G_NAME})

  set(scratch "${CMAKE_BINARY_DIR}/generated/${G_NAME}")
  string(REPLACE "@OUT@" "${scratch}" check "${G_COMMAND}")
  set(command "")
  foreach(arg ${check})
    string(APPEND command " [==[${arg}]==]")
  endforeach()
  set(script "${CMAKE_BINARY_DIR}/generated/${G_NAME}.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT
"set(NAME [==[generate_${G_NAME}]==])
set(NOTE [==[${G_NOTE}]==])
set(OUT [==[${scratch}]==])
set(DATA [==[${data}]==])
set(COMMAND${command})
include([==[${PROJECT_SOURCE_DIR}/cmake/CheckGenerated.cmake]==])
")
  set_property(GLOBAL APPEND PROPERTY KELKKA_GENERATOR_TESTS "${G_TEST}|${script}|${G_LABELS}")
endfunction()
