# Run by cpack once the package's files are staged: sets its Depends from the libraries its
# programs link (dpkg-shlibdeps), before the fixed ones in CPACK_DEBIAN_PACKAGE_DEPENDS.
# CPack's own shlibdeps step would also give the package maintainer scripts that call ldconfig,
# because the engine lies under usr/lib; but it is private to the programs beside it, which load
# it by path, and ldconfig never looks into usr/lib/tavik.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*")
set(binaries)
foreach(file IN LISTS files)
  if(NOT IS_SYMLINK "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND binaries "${file}")
    endif()
  endif()
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "deb_depends: no program in ${root}")
endif()

# dpkg-shlibdeps wants a debian/control in its working folder; an empty one will do.
set(work "${root}.shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${binaries}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${work}")
if(NOT result EQUAL 0 OR NOT output MATCHES "^shlibs:Depends=([^\n]+)$")
  message(FATAL_ERROR "deb_depends: dpkg-shlibdeps failed (${result}):\n${output}\n${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
