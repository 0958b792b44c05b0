# Compiler settings shared by every target of the project.

set(DOVRIN_WARNINGS -Wall -Wextra)
# Geometry is single precision and evaluated in the order written: no fused
# multiply-add contraction, SSE arithmetic rather than x87.
set(DOVRIN_FP_FLAGS -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  list(APPEND DOVRIN_FP_FLAGS -msse2 -mfpmath=sse)
endif()

if(DOVRIN_FUZZ)
  # The fuzz build: every object carries libFuzzer's coverage hooks besides
  # the sanitizers; only the fuzz programs link libFuzzer itself.
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "DOVRIN_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(DOVRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The sanitized programs are linked at a fixed address: a position-
  # independent test program carries millions of relocations of the
  # sanitizers' data that every start of a test process would apply.
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_link_options(-no-pie)
  endif()
endif()

function(dovrin_target_flags target)
  target_compile_options(${target} PRIVATE ${DOVRIN_WARNINGS} ${DOVRIN_FP_FLAGS})
endfunction()

# With DOVRIN_UNITY_BUILD, compiles the target's sources in `groups` groups.
# A file's group follows from its path alone, so adding a file never moves
# the others: files that keep a private name of the same spelling only meet
# when they share a group, and the compiler then says so at once.
function(dovrin_unity_groups target groups)
  if(NOT DOVRIN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${path}")
    string(MD5 hash "${name}")
    string(SUBSTRING "${hash}" 0 6 hex)
    math(EXPR group "0x${hex} % ${groups}")
    set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "part${group}")
  endforeach()
endfunction()
