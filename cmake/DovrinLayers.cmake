# The engine's layers as libraries, and the check that keeps them layers at
# the link.
#
# Each layer is a static library of its own that links only the layer below
# it (and through it every lower one), so that a program of the lower layers
# links without the upper ones. A static library alone does not fail on a
# symbol that one of its objects uses and nothing below defines: the linker
# takes from an archive only the objects a program asks for. So each layer
# also has a link check, a program that takes every object of the layer's
# library (whole archive) and nothing but the layers below: when a file of
# the layer uses a function or a global that only a layer above it defines,
# that link fails, and the build with it, naming the layer and the symbol.

# dovrin_layer_library(<target> <unity-groups> <folder>...): the static
# library of one layer from the .cpp files of its folders, linking
# `DOVRIN_LAYER_BELOW` (the library of the layer below) publicly.
function(dovrin_layer_library target groups)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  # The program entry points are not part of any library.
  list(FILTER sources EXCLUDE REGEX ".*/app/Main\\.cpp$")
  add_library(${target} STATIC ${sources})
  dovrin_unity_groups(${target} ${groups})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(DOVRIN_LAYER_BELOW)
    target_link_libraries(${target} PUBLIC ${DOVRIN_LAYER_BELOW})
  endif()
  dovrin_target_flags(${target})
endfunction()

# dovrin_layer_link_check(<layer-name> <target>): the layer's link check,
# built with everything else. It is not run: linking is the check.
function(dovrin_layer_link_check name target)
  if(NOT TARGET dovrin_layer_check_main)
    add_library(dovrin_layer_check_main OBJECT ${PROJECT_SOURCE_DIR}/cmake/LayerCheckMain.cpp)
  endif()
  set(check dovrin_layer_check_${name})
  add_executable(${check} $<TARGET_OBJECTS:dovrin_layer_check_main>)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  # The program is never run and nobody reads its debug lines.
  target_link_options(${check} PRIVATE -Wl,--strip-debug)
  set_target_properties(${check} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/layer-checks
    RULE_LAUNCH_LINK "sh ${PROJECT_SOURCE_DIR}/cmake/layer-link-check.sh ${name}")
endfunction()
