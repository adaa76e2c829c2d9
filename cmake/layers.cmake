# Layers the build enforces. Each library is one layer: the folder it holds (its
# home) and the folders it may include. Two things hold a layer to that:
#  - its include root, build/include/<library>/, holds links to those folders
#    alone, so an #include "engine/..." from editor/tools/ finds no such file;
#  - the layer check (cmake/check_layers.sh) reads every file of every layer
#    before anything compiles and fails the build on an include that reaches past
#    what the layer may see (a relative path too), or on an SDL or GTK header in a
#    layer that is not marked PLATFORM.
#
#   talven_layer(<library> HOME <folder> SEES <folder>... [PLATFORM])
#   talven_layer_check()   after the last layer

set(TALVEN_LAYER_ROOTS ${CMAKE_BINARY_DIR}/include)
set(TALVEN_LAYER_RULES ${TALVEN_LAYER_ROOTS}/layer_rules.tsv)

function(talven_layer library)
  cmake_parse_arguments(PARSE_ARGV 1 layer "PLATFORM" "HOME" "SEES")
  set(root ${TALVEN_LAYER_ROOTS}/${library})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${layer_SEES})
    foreach(other ${layer_SEES})
      if(NOT folder STREQUAL other AND folder MATCHES "^${other}/")
        message(FATAL_ERROR "${library}: ${folder} lies inside ${other}; list only ${other}")
      endif()
    endforeach()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${library} PUBLIC ${root})

  if(layer_PLATFORM)
    set(platform platform)
  else()
    set(platform no-platform)
  endif()
  string(REPLACE ";" " " sees "${layer_SEES}")
  set_property(GLOBAL APPEND_STRING PROPERTY TALVEN_LAYER_TABLE "${layer_HOME}\t${sees}\t${platform}\n")
  set_property(GLOBAL APPEND PROPERTY TALVEN_LAYER_HOMES ${layer_HOME})
  set_property(GLOBAL APPEND PROPERTY TALVEN_LAYER_LIBRARIES ${library})
endfunction()

function(talven_layer_check)
  get_property(table GLOBAL PROPERTY TALVEN_LAYER_TABLE)
  get_property(homes GLOBAL PROPERTY TALVEN_LAYER_HOMES)
  get_property(libraries GLOBAL PROPERTY TALVEN_LAYER_LIBRARIES)
  file(CONFIGURE OUTPUT ${TALVEN_LAYER_RULES} CONTENT "${table}" @ONLY)

  set(files)
  foreach(home ${homes})
    file(GLOB_RECURSE home_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${home}/*.h ${CMAKE_SOURCE_DIR}/${home}/*.cpp)
    list(APPEND files ${home_files})
  endforeach()
  list(REMOVE_DUPLICATES files)

  set(stamp ${TALVEN_LAYER_ROOTS}/layers_checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/check_layers.sh ${CMAKE_SOURCE_DIR} ${TALVEN_LAYER_RULES}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${TALVEN_LAYER_RULES} ${CMAKE_SOURCE_DIR}/cmake/check_layers.sh
    COMMENT "Checking what each layer includes"
    VERBATIM)
  add_custom_target(talven_layer_check DEPENDS ${stamp})
  foreach(library ${libraries})
    add_dependencies(${library} talven_layer_check)
  endforeach()
endfunction()
