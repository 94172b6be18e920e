# Compares every file's includes with what its layer declared.
#
#   cmake -DLAYERS=build/layers.txt -DROOT=. -P cmake/check_layers.cmake
#
# LAYERS holds one line per layer, "folder: folders it may include". A file
# of a layer may include headers of those folders only ("document/x.h" form);
# an include that climbs out of its folder ("../") is refused as well. A line
# "except folder/file: header" lets that one file include that one header.
# Includes of folders that are no layer (system and library headers) are
# not the check's business. Exits non-zero, naming each offending line.

if(NOT LAYERS OR NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DLAYERS=FILE -DROOT=FOLDER -P check_layers.cmake")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
file(STRINGS ${LAYERS} all_lines)
set(layer_lines "")
set(layer_folders "")
set(exceptions "")
foreach(line IN LISTS all_lines)
  if(line MATCHES "^except ([^:]+): *(.+)$")
    list(APPEND exceptions "${CMAKE_MATCH_1}>${CMAKE_MATCH_2}")
    continue()
  endif()
  list(APPEND layer_lines "${line}")
  string(REGEX REPLACE ":.*" "" folder "${line}")
  list(APPEND layer_folders ${folder})
endforeach()

set(faults 0)
set(checked 0)
foreach(line IN LISTS layer_lines)
  string(REGEX REPLACE ":.*" "" folder "${line}")
  string(REGEX REPLACE "^[^:]*: *" "" allowed "${line}")
  separate_arguments(allowed)
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(SORT files)
  list(LENGTH files count)
  math(EXPR checked "${checked} + ${count}")
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${include}")
      if(header MATCHES "^\\.\\./|/\\.\\./")
        message("${file} includes ${header}: an include names a layer folder, it never climbs with ../")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      if(NOT header MATCHES "/")
        continue()
      endif()
      string(REGEX REPLACE "/.*" "" used "${header}")
      list(FIND layer_folders ${used} is_layer)
      list(FIND allowed ${used} is_allowed)
      list(FIND exceptions "${file}>${header}" is_exception)
      if(is_layer GREATER_EQUAL 0 AND is_allowed LESS 0 AND is_exception LESS 0)
        message("${file} includes ${header}, but ${folder} may use only: ${allowed}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no file of any layer found under ${ROOT}")
endif()
message("the includes of ${checked} files keep to their layers")
