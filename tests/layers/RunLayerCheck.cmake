# Builds the small layered tree of this folder and expects rivo_check_layers() to stop the build
# of each target that includes across the layers, naming the file and the line, and to let the
# others build.
#   cmake -DBINARY=dir -DGENERATOR=Ninja -DQt6_DIR=dir -DCXX=compiler -P RunLayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
set(source ${CMAKE_CURRENT_LIST_DIR})
file(REMOVE_RECURSE ${BINARY})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${source} -B ${BINARY} -G ${GENERATOR} -DQt6_DIR=${Qt6_DIR}
            -DCMAKE_CXX_COMPILER=${CXX}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The layered tree does not configure:\n${output}")
endif()

# target, then the file and line the check must name ("" where the target builds).
set(cases
    "model_own|"
    "client_below|"
    "app_gui|"
    "model_quoted|src/model/QuotedClient.cpp:3: #include \"client/Http.h\": a header of the client layer"
    "model_angle|src/model/AngleClient.cpp:2: #include <client/Http.h>: a header of the client layer"
    "model_relative|src/model/RelativeClient.cpp:2: #include \"../client/Http.h\": a header of the client layer"
    "model_program|src/model/ProgramFile.cpp:2: #include \"../main.cpp\": the program's own main.cpp"
    "model_gui_module|src/model/GuiModule.cpp:2: #include <QtGui/QColor>: a header of Qt's GUI module QtGui"
    "model_gui_class|src/model/GuiClass.cpp:1: #include <QColor>: a header of Qt's GUI module QtGui"
    "program_main|src/main.cpp:3: #include \"client/Http.h\": a header of the client layer"
    "controls_own|"
    "state_quick|src/state/QuickItem.cpp:3: #include <QQuickItem>: a header of Qt's Quick module QtQuick"
    "state_controls|src/state/Theme.cpp:3: #include \"controls/Look.h\": a header of the controls layer"
    "controls_boards|src/controls/Board.cpp:3: #include \"boards/Board.h\": a header of the boards layer"
    "boards_admin|src/boards/Admin.cpp:4: #include \"admin/Card.h\": a header of the admin layer"
    "admin_boards|src/admin/Board.cpp:3: #include \"boards/Board.h\": a header of the boards layer"
    "net_client|src/net/Fetch.cpp:2: #include \"client/Http.h\": a header of the client layer"
    "room_below|"
    "room_above|server/storage/Up.cpp:3: #include \"api/Endpoint.h\": a header of the api layer"
    "room_program|server/storage/Client.cpp:2: #include \"client/Http.h\": a header of the client layer")
set(failures)
foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} target)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${case}" ${bar} -1 expected)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target ${target}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0)
            list(APPEND failures "${target} should build:\n${output}")
        endif()
        continue()
    endif()
    string(FIND "${output}" "${source}/${expected}" at)
    if(result EQUAL 0)
        list(APPEND failures "${target} built, but its include crosses the layers")
    elseif(at EQUAL -1)
        list(APPEND failures "${target} failed without naming \"${expected}\":\n${output}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "The include check stopped every crossing and passed the rest")
