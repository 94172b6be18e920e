# The program's layers, each a library of its own folder:
#
#   base <- filesystem <- transcoding <- document <- interchange <- workspace <- window, cli
#
# korvat_layer(TARGET DEPENDS LOWER...) links a layer to the layers below it
# that it uses, privately, and records which folders its files may include.
# Layers are declared bottom up, so a dependency is always declared before
# its user and the arrows can form no circle. The test `layer_includes`
# compares every file's includes with what its layer declared.
#
# EXCEPTIONS "file:header" lets one file of the layer include one header of
# a layer it does not depend on (and links that layer): the narrowest hole
# there is, written down where the layer is declared.

set(KORVAT_LAYER_FILE ${CMAKE_BINARY_DIR}/layers.txt)
set_property(GLOBAL PROPERTY KORVAT_LAYER_LINES "")

function(korvat_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "DEPENDS;EXTERNAL;EXCEPTIONS")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(allowed ${folder})
  foreach(dependency IN LISTS layer_DEPENDS)
    if(NOT TARGET ${dependency})
      message(FATAL_ERROR "${target} uses ${dependency}, which is not declared yet: "
                          "layers are declared bottom up")
    endif()
    get_target_property(dependency_dir ${dependency} SOURCE_DIR)
    file(RELATIVE_PATH dependency_folder ${PROJECT_SOURCE_DIR} ${dependency_dir})
    list(APPEND allowed ${dependency_folder})
  endforeach()
  set_property(GLOBAL PROPERTY KORVAT_LAYER_TARGET_${folder} ${target})
  set(exception_targets "")
  foreach(exception IN LISTS layer_EXCEPTIONS)
    if(NOT exception MATCHES "^([^:]+):(([^/]+)/[^/]+)$")
      message(FATAL_ERROR "${target}: an exception is \"file:folder/header\", not \"${exception}\"")
    endif()
    set(exception_file ${CMAKE_MATCH_1})
    set(exception_header ${CMAKE_MATCH_2})
    get_property(exception_target GLOBAL PROPERTY KORVAT_LAYER_TARGET_${CMAKE_MATCH_3})
    if(NOT exception_target)
      message(FATAL_ERROR "${target}: ${exception_header} is no header of a layer declared before it")
    endif()
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${exception_file})
      message(FATAL_ERROR "${target}: the exception names ${exception_file}, which is not there")
    endif()
    list(APPEND exception_targets ${exception_target})
    set_property(GLOBAL APPEND PROPERTY KORVAT_LAYER_LINES
                 "except ${folder}/${exception_file}: ${exception_header}")
  endforeach()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  else()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${layer_DEPENDS} ${exception_targets} ${layer_EXTERNAL}
                                            korvat_warnings)
  endif()
  list(JOIN allowed " " allowed_text)
  set_property(GLOBAL APPEND PROPERTY KORVAT_LAYER_LINES "${folder}: ${allowed_text}")
endfunction()

# Writes what the layers declared, for the include check.
function(korvat_write_layers)
  get_property(lines GLOBAL PROPERTY KORVAT_LAYER_LINES)
  list(JOIN lines "\n" text)
  file(WRITE ${KORVAT_LAYER_FILE} "${text}\n")
endfunction()
