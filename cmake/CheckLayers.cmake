# Fails when a file includes a header from a layer above its own. Run by rivo_check_layers()
# (cmake/RivoLayers.cmake) at build time:
#   cmake -DTARGET=name -DALLOWED=model,client -DFILES=list.txt -DROOT=src -DLAYERS=model,client,...
#         -DQT_INCLUDE_ROOT=dir -DSTAMP=file -P CheckLayers.cmake
# (list.txt: the target's sources, one path a line; ROOT: the folder whose subfolders are the
# layers; QT_INCLUDE_ROOT: the folder holding Qt's module folders, QtCore, QtGui, ...)
#
# Every #include, quoted or in angle brackets, is resolved the way the compiler finds it: a
# quoted name first beside the including file, otherwise under ROOT (the include folder every
# library shares). It crosses a layer when it lands in a layer folder not in ALLOWED, or on one
# of the program's own files directly in ROOT (main.cpp), which no library may include. Unless
# ALLOWED names `gui`, a header of one of Qt's GUI modules crosses too: by its module folder
# (<QtGui/QColor>) or by its bare class name when that is a header of a GUI module and not of
# Qt Core (<QColor>); unless it names `quick`, a header of Qt Quick's modules. Other includes (Qt Core, Network, Sql, system and third-party headers,
# generated headers) are left alone.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" layers "${LAYERS}")
cmake_path(NORMAL_PATH ROOT OUTPUT_VARIABLE root)
cmake_path(APPEND root "" OUTPUT_VARIABLE root_prefix) # with a trailing slash

# Qt's modules that draw: a library without `gui` includes none of their headers.
set(gui_modules QtGui QtWidgets QtOpenGL QtOpenGLWidgets QtPrintSupport QtSvg QtSvgWidgets)
# Qt Quick's modules: a library allowed `gui` but not `quick` (the app state) includes none of them.
set(quick_modules QtQuick QtQuickControls2 QtQuickTemplates2 QtQuickLayouts QtQuickShapes
                  QtQuickWidgets QtQuickDialogs2 QtQuickParticles QtQuickTest)
set(forbidden_modules)
if(NOT "gui" IN_LIST allowed)
    set(forbidden_modules ${gui_modules} ${quick_modules})
elseif(NOT "quick" IN_LIST allowed)
    set(forbidden_modules ${quick_modules})
endif()
foreach(module ${gui_modules})
    set(kind_${module} GUI)
endforeach()
foreach(module ${quick_modules})
    set(kind_${module} Quick)
endforeach()
set(gui_dirs)
if(forbidden_modules AND QT_INCLUDE_ROOT)
    foreach(module ${forbidden_modules})
        if(IS_DIRECTORY "${QT_INCLUDE_ROOT}/${module}")
            list(APPEND gui_dirs "${QT_INCLUDE_ROOT}/${module}")
        endif()
    endforeach()
endif()

# Sets `out` to why the include `name` (quoted when `quoted`) of `file` crosses, or "".
function(crossing file name quoted out)
    set(${out} "" PARENT_SCOPE)
    if(forbidden_modules)
        if(name MATCHES "^(Qt[A-Za-z0-9]+)/")
            set(module ${CMAKE_MATCH_1})
            if(module IN_LIST forbidden_modules)
                set(${out} "a header of Qt's ${kind_${module}} module ${module}" PARENT_SCOPE)
                return()
            endif()
        endif()
        if(NOT name MATCHES "/" AND NOT EXISTS "${QT_INCLUDE_ROOT}/QtCore/${name}")
            foreach(dir ${gui_dirs})
                if(EXISTS "${dir}/${name}" AND NOT IS_DIRECTORY "${dir}/${name}")
                    cmake_path(GET dir FILENAME module)
                    set(${out} "a header of Qt's ${kind_${module}} module ${module}" PARENT_SCOPE)
                    return()
                endif()
            endforeach()
        endif()
    endif()

    cmake_path(GET file PARENT_PATH dir)
    set(beside "${dir}/${name}")
    if(quoted AND (name MATCHES "^\\.\\.?/" OR EXISTS "${beside}"))
        set(path "${beside}")
    else()
        set(path "${root}/${name}")
    endif()
    cmake_path(NORMAL_PATH path)
    string(FIND "${path}" "${root_prefix}" at)
    if(NOT at EQUAL 0)
        return()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${root}" OUTPUT_VARIABLE relative)
    if(relative MATCHES "^([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
        if(folder IN_LIST layers AND NOT folder IN_LIST allowed AND EXISTS "${path}")
            set(${out} "a header of the ${folder} layer" PARENT_SCOPE)
        endif()
    elseif(EXISTS "${path}" AND relative MATCHES "\\.(c|cc|cpp|cxx)$")
        set(${out} "the program's own ${relative}" PARENT_SCOPE)
    endif()
endfunction()

set(include_regex "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
# Sets `out` to why the include line `line` of `file` crosses, or "".
function(check_line file line out)
    set(${out} "" PARENT_SCOPE)
    if(line MATCHES "${include_regex}")
        set(quoted OFF)
        if(CMAKE_MATCH_1 STREQUAL "\"")
            set(quoted ON)
        endif()
        crossing("${file}" "${CMAKE_MATCH_2}" ${quoted} why)
        set(${out} "${why}" PARENT_SCOPE)
    endif()
endfunction()

set(errors)
file(STRINGS "${FILES}" files)
foreach(file ${files})
    # A quick pass over the include lines; the lines are counted only in a file that crosses.
    file(STRINGS "${file}" includes REGEX "${include_regex}")
    set(crosses OFF)
    foreach(line IN LISTS includes)
        check_line("${file}" "${line}" why)
        if(why)
            set(crosses ON)
            break()
        endif()
    endforeach()
    if(NOT crosses)
        continue()
    endif()
    file(STRINGS "${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        check_line("${file}" "${line}" why)
        if(why)
            string(STRIP "${line}" text)
            string(REPLACE ";" "," text "${text}")
            list(APPEND errors "${file}:${number}: ${text}: ${why}")
        endif()
    endforeach()
endforeach()
if(errors)
    # Each crossing on a line of its own as compilers print them (a FATAL_ERROR text is wrapped).
    list(JOIN errors "\n" text)
    string(REPLACE "," ", " layers_allowed "${ALLOWED}")
    message(NOTICE "${text}")
    message(FATAL_ERROR "Include across the layers: ${TARGET} may include only "
                        "${layers_allowed}")
endif()
file(TOUCH "${STAMP}")
