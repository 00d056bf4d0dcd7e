# The display servers' own client libraries, where installed: X11's xcb and Wayland's client
# library. chartview_use_display_client(TARGET X11|WAYLAND) links one into TARGET, privately,
# and defines CHARTVIEW_X11 or CHARTVIEW_WAYLAND for its sources; without it, nothing.
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(XCB IMPORTED_TARGET GLOBAL xcb)
  pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET GLOBAL wayland-client)
endif()

function(chartview_use_display_client target which)
  set(library ${which})
  if(which STREQUAL "X11")
    set(library XCB)
  elseif(which STREQUAL "WAYLAND")
    set(library WAYLAND_CLIENT)
  endif()
  if(TARGET PkgConfig::${library})
    target_link_libraries(${target} PRIVATE PkgConfig::${library})
    target_compile_definitions(${target} PRIVATE CHARTVIEW_${which})
  endif()
endfunction()
