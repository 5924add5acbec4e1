# The programs an end-to-end suite needs. A suite never vanishes silently: when one of them is
# missing, CI (CI=true in the environment) stops at configure time, and elsewhere the suite is
# replaced by one test that fails and names what is missing (scripts/install-deps installs it).
#
#   e2e_require_tools(SUITE FOUND_VAR PROGRAM...)
#
# FOUND_VAR is set to TRUE when every program is there; the caller registers its tests then.
function(e2e_require_tools suite found_var)
  set(missing)
  foreach(program ${ARGN})
    string(MAKE_C_IDENTIFIER "E2E_TOOL_${program}" variable)
    find_program(${variable} ${program})
    if(NOT ${variable})
      list(APPEND missing ${program})
    endif()
  endforeach()
  if(NOT missing)
    set(${found_var} TRUE PARENT_SCOPE)
    return()
  endif()
  string(REPLACE ";" ", " names "${missing}")
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${suite}: ${names} missing; run scripts/install-deps")
  endif()
  message(WARNING "${suite}: ${names} missing; its tests are replaced by ${suite}.missing_tools, which fails")
  add_test(NAME ${suite}.missing_tools
    COMMAND ${CMAKE_COMMAND} "-DMISSING=${names}" -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/missing_tools.cmake)
  set(${found_var} FALSE PARENT_SCOPE)
endfunction()
