# Writes the man page OUT for the program PROGRAM with help2man from its --help and --version,
# adding the sections of the include file INCLUDE (exit status, ports, files). The program runs
# offscreen with its own empty home, runtime and config folders, so making a page neither shows
# a window nor touches the builder's settings. A program that gives no --help yet (help2man
# fails or times out) still gets a page: the include's sections under a plain header.
set(scratch ${OUT}.home)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
set(run ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen HOME=${scratch} XDG_CONFIG_HOME=${scratch}
        XDG_RUNTIME_DIR=${scratch})
# A program without --version would start its window instead of answering: ask it first, briefly.
execute_process(COMMAND ${run} timeout 3 ${PROGRAM} --version
                RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_QUIET)
if(status EQUAL 0 AND version MATCHES "[0-9]")
  execute_process(
    COMMAND ${run} timeout 10 ${HELP2MAN} --no-info --no-discard-stderr --section=1
            --include=${INCLUDE} --output=${OUT}.tmp ${PROGRAM}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
endif()
file(REMOVE_RECURSE ${scratch})
if(status EQUAL 0)
  file(RENAME ${OUT}.tmp ${OUT})
  return()
endif()
file(REMOVE ${OUT}.tmp)
message(STATUS "help2man could not use ${PROGRAM} --help/--version; page made from ${INCLUDE} alone")
get_filename_component(name ${PROGRAM} NAME)
string(TOUPPER ${name} title)
file(READ ${INCLUDE} body)
string(REGEX REPLACE "\\[([A-Z ]+)\\]" ".SH \\1" body "${body}")
file(WRITE ${OUT} ".TH ${title} 1 \"\" \"${name} ${VERSION}\" \"User Commands\"\n${body}")
