# A CPack pre-build script: strips the staged programs as Debian's dh_strip does, the
# symbols and also the .comment and .note sections that only the build needed.
foreach(program IN LISTS CPACK_CHARTVIEW_PROGRAMS)
  execute_process(
    COMMAND ${CPACK_CHARTVIEW_STRIP} --remove-section=.comment --remove-section=.note
            ${CPACK_TEMPORARY_DIRECTORY}/usr/bin/${program}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
