# Layers as a build fact.
#
# Every source folder builds a logic library that links Qt Core (and Qt Network where it talks
# HTTP) and never Qt Gui, Widgets or Multimedia, and, where it has widgets, a widget library
# on top of it. Logic libraries reach no widget include path, so a widget header included
# from a logic file fails to compile; the layering test (tests/layering) also walks the link
# graph and the includes of every logic target.
#
#   parlino_folder(<name> [ALL_LOGIC] [RECURSE] [DIR <folder>] [LOGIC <entries>...]
#                  [UI_NAME <ui name>] [LOGIC_LINKS <targets>...] [UI_LINKS <targets>...])
#
# Builds the logic library <name> from the folder's files named under LOGIC and the widget
# library <name>_ui (or UI_NAME) from all its other files, linked on top of <name>. An entry
# names a class by its file name without extension (`Foo` stands for Foo.h and Foo.cpp) or one
# file with its extension. A file not named goes to the widget library, so a new widget class
# needs no edit here; a new logic class is added to LOGIC. ALL_LOGIC: every file is logic and
# there is no widget library. RECURSE: subfolders count too. DIR: the folder, when it is not
# the current one.

# Imported targets a logic target may link.
set(PARLINO_LOGIC_IMPORTS Qt6::Core Qt6::Network Qt6::Test PkgConfig::PUGIXML PkgConfig::SQLITE3
    CACHE INTERNAL "imported targets logic targets may link")

# Records a target's layer (LOGIC or WIDGET) for the layering test.
function(parlino_layer target layer)
    if(layer STREQUAL "LOGIC")
        set_property(GLOBAL APPEND PROPERTY PARLINO_LOGIC_TARGETS ${target})
    elseif(layer STREQUAL "WIDGET")
        set_property(GLOBAL APPEND PROPERTY PARLINO_WIDGET_TARGETS ${target})
    else()
        message(FATAL_ERROR "parlino_layer: layer of ${target} must be LOGIC or WIDGET, not ${layer}")
    endif()
endfunction()

# A static library of the given layer; with no sources, an interface library that only passes
# its links on (a folder whose widgets have not come yet).
function(parlino_library target layer)
    cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
    set(compiled ${L_SOURCES})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${target} STATIC ${L_SOURCES})
        target_link_libraries(${target} PUBLIC ${L_LINKS})
    else()
        add_library(${target} INTERFACE ${L_SOURCES})
        target_link_libraries(${target} INTERFACE ${L_LINKS})
    endif()
    parlino_layer(${target} ${layer})
endfunction()

# Stops the configuration when one of the names after `found` is not in the list `found`: a
# file named in a list that is not there (a typo, or a file moved away).
function(parlino_require_named caller found)
    foreach(entry ${ARGN})
        if(NOT entry IN_LIST found)
            message(FATAL_ERROR "${caller}: no file is named ${entry}")
        endif()
    endforeach()
endfunction()

function(parlino_folder name)
    cmake_parse_arguments(F "ALL_LOGIC;RECURSE" "DIR;UI_NAME" "LOGIC;LOGIC_LINKS;UI_LINKS" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    if(F_DIR)
        get_filename_component(dir ${F_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    if(F_RECURSE)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    else()
        file(GLOB files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    endif()
    set(logic)
    set(widgets)
    set(named)
    foreach(f ${files})
        file(RELATIVE_PATH rel ${dir} ${f})
        string(REGEX REPLACE "\\.(cpp|h)$" "" stem ${rel})
        if(F_ALL_LOGIC)
            list(APPEND logic ${f})
        elseif(stem IN_LIST F_LOGIC)
            list(APPEND logic ${f})
            list(APPEND named ${stem})
        elseif(rel IN_LIST F_LOGIC)
            list(APPEND logic ${f})
            list(APPEND named ${rel})
        else()
            list(APPEND widgets ${f})
        endif()
    endforeach()
    parlino_require_named("parlino_folder(${name}) in ${dir}" "${named}" ${F_LOGIC})

    parlino_library(${name} LOGIC SOURCES ${logic} LINKS ${F_LOGIC_LINKS})
    if(NOT F_ALL_LOGIC)
        set(ui ${name}_ui)
        if(F_UI_NAME)
            set(ui ${F_UI_NAME})
        endif()
        parlino_library(${ui} WIDGET SOURCES ${widgets} LINKS ${name} Qt6::Widgets ${F_UI_LINKS})
    endif()
endfunction()
