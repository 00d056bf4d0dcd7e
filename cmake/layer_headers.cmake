# chartview_export_headers(TARGET BASE PATH...): TARGET's include root holds links to the named
# PATHs under BASE (folders, or single headers) and nothing else. A file then reaches only the
# headers of its own layer and of the layers its target links, as "PATH/header.h": an #include
# of a higher layer does not compile.
function(chartview_export_headers target base)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${path})
      file(CREATE_LINK ${base}/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
