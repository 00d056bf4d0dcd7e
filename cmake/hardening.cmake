# Debian's hardening flags for the optimised builds (Release, RelWithDebInfo: the package and
# the build CI tests), as dpkg-buildflags gives them with every hardening feature on: stack
# protector, fortify, format checks, relro with immediate binding (PIE is the compiler's own
# default on Debian). Debug, sanitizer and fuzz builds keep their own flags: fortify needs
# optimisation, and the sanitizers instrument what it would replace.
option(CHARTVIEW_HARDENING "Debian's hardening flags (dpkg-buildflags) in optimised builds" ON)

include(CheckCXXCompilerFlag)

# The flags of one kind (CPPFLAGS, CXXFLAGS, LDFLAGS) without the optimisation and debug
# levels, which stay the build type's, and without the reproducibility path maps.
function(chartview_dpkg_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
            "DEB_${kind}_MAINT_STRIP=-g -O2"
            ${CHARTVIEW_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

function(chartview_harden)
  find_program(CHARTVIEW_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT CHARTVIEW_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found (dpkg-dev): building without hardening flags")
    return()
  endif()
  chartview_dpkg_buildflags(CPPFLAGS cppflags)
  chartview_dpkg_buildflags(CXXFLAGS cxxflags)
  chartview_dpkg_buildflags(LDFLAGS ldflags)
  # Newer dpkg adds these two as its stackclash and branch features; Debian 12's does not yet.
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "CHARTVIEW_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag} AND NOT flag IN_LIST cxxflags)
      list(APPEND cxxflags ${flag})
    endif()
  endforeach()
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  list(JOIN cppflags " " cppflags)
  list(JOIN cxxflags " " cxxflags)
  list(JOIN ldflags " " ldflags)
  message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
  set(CHARTVIEW_HARDENED ON PARENT_SCOPE)
endfunction()

set(CHARTVIEW_HARDENED OFF)

if(CHARTVIEW_HARDENING AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$"
   AND NOT CHARTVIEW_SANITIZE AND NOT CHARTVIEW_THREAD_SANITIZE
   AND NOT CHARTVIEW_FUZZ)
  chartview_harden()
endif()
