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
endif()

function(dovrin_target_flags target)
  target_compile_options(${target} PRIVATE ${DOVRIN_WARNINGS} ${DOVRIN_FP_FLAGS})
endfunction()
