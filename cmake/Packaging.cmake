# Debian packages of the board (component "board", package tavik-rivo) and of the store server
# (component "server", package rivo-server), built by CPack from a release build
# (scripts/package.sh). Shared-library dependencies come from dpkg-shlibdeps; the QML modules and
# Qt plugins the programs load at run time are named by hand, as no linker sees them.

set(RIVO_DEB_MAINTAINER "Tavik Rivo <destek@tavikrivo.com.tr>")
set(_rivo_deploy ${CMAKE_SOURCE_DIR}/deploy)
set(_rivo_doc_build ${CMAKE_BINARY_DIR}/package-doc)

# The board: program (installed with its target), fonts, desktop entry, icon, kiosk user unit.
foreach(family ${RIVO_FONT_PACKAGES})
    set(weights ${RIVO_FONT_${family}})
    list(POP_FRONT weights prefix)
    foreach(weight ${weights})
        install(FILES ${RIVO_FONTS_DIR}/${family}/${weight}/${prefix}_${weight}.ttf
                DESTINATION share/tavik-rivo/fonts/${family}/${weight} COMPONENT board)
    endforeach()
    install(FILES ${RIVO_FONTS_DIR}/${family}/LICENSE_FONT
            DESTINATION share/tavik-rivo/fonts/${family} COMPONENT board)
endforeach()
install(FILES ${_rivo_deploy}/tavik-rivo.desktop DESTINATION share/applications COMPONENT board)
install(FILES ${CMAKE_SOURCE_DIR}/assets/images/kare-logo.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME tavik-rivo.svg COMPONENT board)
install(FILES ${CMAKE_SOURCE_DIR}/assets/images/kare-logo.png
        DESTINATION share/icons/hicolor/512x512/apps RENAME tavik-rivo.png COMPONENT board)
install(FILES ${_rivo_deploy}/tavik-rivo-kiosk.service DESTINATION lib/systemd/user
        COMPONENT board)

# The server: program, its hardened system unit, the reverse-proxy example.
install(FILES ${_rivo_deploy}/rivo-server.service DESTINATION lib/systemd/system
        COMPONENT server)
install(FILES ${_rivo_deploy}/nginx-rivo.conf DESTINATION share/doc/rivo-server/examples
        COMPONENT server)

# A man page for each program, made from its --help at build time, with a clean environment so
# that the build machine's own server settings stay out of it, and the sections --help lacks
# (description, environment, files, see also) from deploy/man/PROGRAM.h2m.
find_program(RIVO_HELP2MAN help2man REQUIRED)
find_program(RIVO_GZIP gzip REQUIRED)
set(_rivo_man_pages)
foreach(entry "tavik-rivo|board|live price board of a jewellery store"
              "rivo-server|server|store server of the Tavik Rivo price board")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 component)
    list(GET entry 2 summary)
    set(page ${_rivo_doc_build}/${program}.1)
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
                HOME=${_rivo_doc_build}/home XDG_CONFIG_HOME=${_rivo_doc_build}/home/.config
                XDG_CONFIG_DIRS=/etc/xdg --unset=TAVIK_RIVO_API_BASE --unset=TAVIK_RIVO_APP_KEY
                --unset=RIVO_APP_KEY
                ${RIVO_HELP2MAN} --no-info --section=1 --name=${summary}
                --version-string=${PROJECT_VERSION} --include=${_rivo_deploy}/man/${program}.h2m
                --output=${page} $<TARGET_FILE:${program}>
        COMMAND ${RIVO_GZIP} -9nf ${page}
        DEPENDS ${program} ${_rivo_deploy}/man/${program}.h2m
        COMMENT "Man page of ${program}"
        VERBATIM)
    install(FILES ${page}.gz DESTINATION share/man/man1 COMPONENT ${component})
    list(APPEND _rivo_man_pages ${page}.gz)
endforeach()
add_custom_target(rivo_man_pages ALL DEPENDS ${_rivo_man_pages})

# Each package's copyright and a Debian changelog (compressed without a time stamp).
string(TIMESTAMP _rivo_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(pair "board;tavik-rivo" "server;rivo-server")
    list(GET pair 0 component)
    list(GET pair 1 package)
    file(WRITE ${_rivo_doc_build}/${package}/changelog
         "${package} (${PROJECT_VERSION}) bookworm; urgency=medium\n\n"
         "  * Release ${PROJECT_VERSION}.\n\n"
         " -- ${RIVO_DEB_MAINTAINER}  ${_rivo_date}\n")
    execute_process(COMMAND ${RIVO_GZIP} -9nf ${_rivo_doc_build}/${package}/changelog
                    COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${_rivo_doc_build}/${package}/changelog.gz ${_rivo_deploy}/debian/copyright
            DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/tavik-rivo COMPONENT board)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "Tavik Rivo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL board server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RIVO_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tavikrivo.com.tr")

set(CPACK_DEBIAN_BOARD_PACKAGE_NAME tavik-rivo)
set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION misc)
# Each one string (set() with several makes a list, whose ";" separators would reach the control
# file), its lines after the summary without the leading space: CPack gives every one of them
# that space itself, and a line that already had one would become two (verbatim text).
string(CONCAT CPACK_DEBIAN_BOARD_DESCRIPTION
    "live price board of a jewellery store\n"
    "Tavik Rivo shows the store's buying and selling prices for currencies, gold,\n"
    "metals and gold coins from the store's own server: a price list on a desktop,\n"
    "or the full-screen showcase on a shop TV, started with the graphical session\n"
    "by the tavik-rivo-kiosk user unit and watched by systemd.")
string(JOIN ", " CPACK_DEBIAN_BOARD_PACKAGE_DEPENDS
       qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
       qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml
       qml6-module-qtqml-models qml6-module-qtqml-workerscript libqt6svg6 qt6-qpa-plugins)

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME rivo-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
string(CONCAT CPACK_DEBIAN_SERVER_DESCRIPTION
    "store server of the Tavik Rivo price board\n"
    "rivo-server publishes a jewellery store's prices to its Tavik Rivo boards and\n"
    "keeps the margins, settings, news and admin account. It runs as a hardened\n"
    "systemd service behind a TLS reverse proxy (an nginx example is included).")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, libqt6sql6-sqlite")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${_rivo_deploy}/debian/rivo-server/postinst ${_rivo_deploy}/debian/rivo-server/prerm
    ${_rivo_deploy}/debian/rivo-server/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
