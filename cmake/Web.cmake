# The browser build: emscripten's toolchain, and the libraries built for it by
# scripts/build-web-deps.sh into a cache folder (KELKKA_WEB_DEPS). Header-only libraries come
# from the machine's own packages; only their headers are used, so no host code is linked.
# The score server, the tools, the tests and the benchmarks are not part of this build.

set(KELKKA_WEB_DEPS "$ENV{HOME}/.cache/kelkka-web-deps" CACHE PATH "Libraries built for the browser")
# The cache holds the SHA-256 of the script that built it; another script builds it again.
file(SHA256 "${PROJECT_SOURCE_DIR}/scripts/build-web-deps.sh" web_deps_recipe)
set(built_recipe "")
if(EXISTS "${KELKKA_WEB_DEPS}/recipe")
  file(STRINGS "${KELKKA_WEB_DEPS}/recipe" built_recipe LIMIT_COUNT 1)
endif()
if(NOT built_recipe STREQUAL web_deps_recipe)
  execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/build-web-deps.sh" "${KELKKA_WEB_DEPS}"
                  RESULT_VARIABLE deps_result)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/build-web-deps.sh failed")
  endif()
endif()
list(PREPEND CMAKE_PREFIX_PATH "${KELKKA_WEB_DEPS}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${KELKKA_WEB_DEPS}")

# libc++ 13 lacks a few C++20 pieces the game uses; one header fills them in for every
# translation unit, and a forwarding <coroutine> stands where libc++ has only the
# experimental one.
set(web_gaps "${PROJECT_SOURCE_DIR}/src/platform/web/LibcxxGaps.h")
set(web_std "${CMAKE_BINARY_DIR}/web-std")
file(WRITE "${web_std}/coroutine" "#include \"${web_gaps}\"\n")
add_compile_options("SHELL:-include ${web_gaps}" -Wno-unknown-warning-option
                    -Wno-mismatched-tags -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM "${web_std}")

# Header-only libraries: their include folders, copied away from /usr/include so that the
# host's C library headers stay out of the browser build.
foreach(header_dir nlohmann glm)
  file(COPY "/usr/include/${header_dir}" DESTINATION "${CMAKE_BINARY_DIR}/web-headers")
endforeach()
foreach(header_target nlohmann_json::nlohmann_json glm::glm)
  add_library(${header_target} INTERFACE IMPORTED)
  target_include_directories(${header_target} SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/web-headers")
endforeach()

function(kelkka_web_static name library)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${KELKKA_WEB_DEPS}/lib/${library}"
                        INTERFACE_INCLUDE_DIRECTORIES "${KELKKA_WEB_DEPS}/include")
endfunction()
kelkka_web_static(OpenSSL::Crypto libcrypto.a)
kelkka_web_static(SQLite::SQLite3 libsqlite3.a)
# ICU with its data cut down to what the name rules use.
kelkka_web_static(ICU::data libicudata.a)
kelkka_web_static(ICU::uc libicuuc.a)
kelkka_web_static(ICU::i18n libicui18n.a)
set_target_properties(ICU::uc PROPERTIES INTERFACE_LINK_LIBRARIES ICU::data)
set_target_properties(ICU::i18n PROPERTIES INTERFACE_LINK_LIBRARIES ICU::uc)

# SDL2_image reads PNG through its own stb copy, yet its package still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(box2d 2.4 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(freetype REQUIRED)
add_library(Freetype::Freetype ALIAS freetype)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
foreach(sdl_library SDL2 SDL2_image SDL2_ttf)
  if(NOT TARGET ${sdl_library}::${sdl_library})
    add_library(${sdl_library}::${sdl_library} ALIAS ${sdl_library}::${sdl_library}-static)
  endif()
endforeach()

# emscripten's OpenAL on Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE "-lopenal")

set(KELKKA_TESTS OFF)
set(KELKKA_BENCH OFF)

# The game throws and catches its own errors (a damaged save, a broken scene file).
add_compile_options("SHELL:-s DISABLE_EXCEPTION_CATCHING=0")
add_link_options("SHELL:-s DISABLE_EXCEPTION_CATCHING=0")

# The page's program: the game's data folder at /data and the font at the path the glyph
# cache looks in, preloaded as one package beside the program; IndexedDB for the saves; a
# heap that grows with the course. The page (src/platform/web/page) loads it.
set(KELKKA_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
function(kelkka_web_program target)
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${KELKKA_WEB_FONT}@${KELKKA_WEB_FONT}"
    "-lidbfs.js" "-sALLOW_MEMORY_GROWTH=1" "-sINITIAL_MEMORY=64MB" "-sMAX_WEBGL_VERSION=2"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','ccall','UTF8ToString']")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/data")
endfunction()
