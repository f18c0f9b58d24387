# The app starts without Qt Multimedia: its media come from the module it loads at their
# first use. Fails when the program names Qt Multimedia (or the sound server's library) among
# the libraries loaded with it, or when the module is missing beside it.
#   cmake -DAPP=<program> -DMODULE=<module> -P check_app_links.cmake
execute_process(COMMAND readelf -d ${APP} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf could not read ${APP}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
foreach(entry ${needed})
    if(entry MATCHES "Multimedia|libpulse")
        message(FATAL_ERROR "${APP} loads ${entry} at its start; media belong to the module")
    endif()
endforeach()
if(NOT EXISTS ${MODULE})
    message(FATAL_ERROR "the media module ${MODULE} is not beside the app")
endif()
get_filename_component(app_dir ${APP} DIRECTORY)
get_filename_component(module_dir ${MODULE} DIRECTORY)
if(NOT app_dir STREQUAL module_dir)
    message(FATAL_ERROR "the media module is built in ${module_dir}, not beside the app in ${app_dir}")
endif()
message(STATUS "${APP}: ${needed}")
