# Release builds, the Debian package's among them, take the hardening flags
# Debian builds its packages with (stack protector, fortified functions, full
# RELRO and immediate binding) from dpkg-buildflags. Debugging information and
# the optimisation level stay the build type's: the package ships no debug
# symbols, and the program is measured at -O3.
option(MDQ_DEBIAN_BUILD_FLAGS "Release builds take Debian's hardening flags from dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(MDQ_DEBIAN_BUILD_FLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release" AND DPKG_BUILDFLAGS)
  function(mdq_debian_flags kind out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(REMOVE_ITEM flags -g -O2)
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  mdq_debian_flags(CPPFLAGS cppflags)
  mdq_debian_flags(CXXFLAGS cxxflags)
  mdq_debian_flags(LDFLAGS ldflags)
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  message(STATUS "Debian build flags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
