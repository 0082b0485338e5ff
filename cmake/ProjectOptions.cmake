# sq_options: what every target of our own links: language level, warnings, sanitizers.
add_library(sq_options INTERFACE)
target_compile_features(sq_options INTERFACE cxx_std_20)
target_compile_options(sq_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor)
target_compile_definitions(sq_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_DISABLE_DEPRECATED_UP_TO=0x060400)

# Warnings are errors in our own builds (the dev and ci presets); a packager's build with
# another compiler is not stopped by a warning that compiler adds.
option(SQ_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(SQ_WARNINGS_AS_ERRORS)
  target_compile_options(sq_options INTERFACE -Werror)
endif()

option(SQ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SQ_SANITIZE)
  target_compile_options(sq_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                              -fno-omit-frame-pointer)
  target_link_options(sq_options INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build (clang only): every library gets the fuzzer's coverage hooks and both
# sanitizers; the fuzz targets link libFuzzer's main.
option(SQ_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)
if(SQ_FUZZ)
  target_compile_options(sq_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(sq_options INTERFACE -fsanitize=address,undefined)
endif()

# sq_add_folder_library(NAME FOLDER [DEPS ...]): one library per source folder, every .cpp in it.
function(sq_add_folder_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.qrc")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC sq_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE sq_options ${ARGN})
  endif()
endfunction()
