# Writes OUT with the build id: the commit, and a digest of uncommitted changes when there
# are any, so replays recorded by one build are told apart from another's. Rewritten only
# when the id changes, so an unchanged tree rebuilds nothing.
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR commit STREQUAL "")
  set(id "unversioned")
else()
  execute_process(COMMAND git diff HEAD -- src data CMakeLists.txt WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE diff ERROR_QUIET)
  if(diff STREQUAL "")
    set(id "${commit}")
  else()
    string(SHA1 digest "${diff}")
    string(SUBSTRING "${digest}" 0 8 digest)
    set(id "${commit}+${digest}")
  endif()
endif()
set(text "// Written by cmake/BuildId.cmake at every build.\n#pragma once\n#define KELKKA_BUILD_ID \"${id}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
