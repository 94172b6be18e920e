# Runs the layer check on a tree with planted faults and passes only when the
# check fails and names each of them.
#
#   cmake -DLAYERS=... -DROOT=planted-tree -DEXPECT="text;text" -P expect_layer_fault.cmake

execute_process(
  COMMAND ${CMAKE_COMMAND} -DLAYERS=${LAYERS} -DROOT=${ROOT} -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with planted faults:\n${output}")
endif()
foreach(expected IN LISTS EXPECT)
  string(FIND "${output}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the layer check did not name \"${expected}\":\n${output}")
  endif()
endforeach()
message("the layer check refused the planted includes")
