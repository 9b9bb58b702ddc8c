# Icons and images of the customer screens, compiled into rivo_ui's resources.
#
# Icons: Material Design SVGs from the pinned npm package in assets/icons (installed by
# scripts/setup.sh). Only the glyphs listed here are copied into the build tree at build time
# and served as :/TavikRivo/icons/<name>.svg.
set(RIVO_ICON_PACKAGE ${CMAKE_SOURCE_DIR}/assets/icons/node_modules/@material-design-icons/svg)
# <name in the program>=<style>/<file in the package>
set(RIVO_ICONS
    tv=outlined/tv
    tv_off=outlined/tv_off
    smartphone=outlined/smartphone
    storefront=outlined/storefront
    lock=outlined/lock
    visibility=outlined/visibility
    visibility_off=outlined/visibility_off
    tune=outlined/tune
    location_on=filled/location_on
    phone=filled/phone
    call=filled/call
    photo_camera=filled/photo_camera
    language=outlined/language
    account_balance=filled/account_balance
    directions=filled/directions
    content_copy=outlined/content_copy
    warning_amber=filled/warning_amber
    error_outline=filled/error_outline
    wifi_off=filled/wifi_off
    schedule=outlined/schedule
    diamond=outlined/diamond
    arrow_drop_up=filled/arrow_drop_up
    arrow_drop_down=filled/arrow_drop_down
    arrow_upward=filled/arrow_upward
    arrow_downward=filled/arrow_downward
    fullscreen=filled/fullscreen
    fullscreen_exit=filled/fullscreen_exit
    close=filled/close
    newspaper=outlined/newspaper
    # admin area
    arrow_back=filled/arrow_back
    settings=outlined/settings
    devices=outlined/devices
    restart_alt=outlined/restart_alt
    refresh=outlined/refresh
    logout=outlined/logout
    more_vert=filled/more_vert
    drag_indicator=filled/drag_indicator
    edit=outlined/edit
    save=filled/save
)
if(NOT EXISTS ${RIVO_ICON_PACKAGE})
    message(FATAL_ERROR "Icon package missing: run scripts/setup.sh (npm ci in assets/icons)")
endif()

set(_rivo_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(_rivo_icon_files)
foreach(entry ${RIVO_ICONS})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 name)
    list(GET pair 1 source)
    set(out ${_rivo_icon_dir}/${name}.svg)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${RIVO_ICON_PACKAGE}/${source}.svg ${out}
        DEPENDS ${RIVO_ICON_PACKAGE}/${source}.svg
        COMMENT "Icon ${name}" VERBATIM)
    set_source_files_properties(${out} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${name}.svg)
    list(APPEND _rivo_icon_files ${out})
endforeach()
qt_add_resources(rivo_ui rivo_icons PREFIX /TavikRivo/icons FILES ${_rivo_icon_files})

# Glyphs of our own drawing beside them (the icon package has no handset in use, for WhatsApp's
# circle).
set_source_files_properties(${CMAKE_SOURCE_DIR}/assets/images/phone_in_talk.svg
    PROPERTIES QT_RESOURCE_ALIAS phone_in_talk.svg)
qt_add_resources(rivo_ui rivo_own_icons PREFIX /TavikRivo/icons
    FILES ${CMAKE_SOURCE_DIR}/assets/images/phone_in_talk.svg)

# The store's logo (own artwork: kare-logo.svg is the source, kare-logo.png its rendering).
set_source_files_properties(${CMAKE_SOURCE_DIR}/assets/images/kare-logo.png
    PROPERTIES QT_RESOURCE_ALIAS kare-logo.png)
qt_add_resources(rivo_ui rivo_home_images PREFIX /TavikRivo/assets/images
    FILES ${CMAKE_SOURCE_DIR}/assets/images/kare-logo.png)

# The showcase's download badges (own artwork, drawn as SVG).
foreach(badge app_store_badge.svg google_play_badge.svg)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/assets/images/${badge}
        PROPERTIES QT_RESOURCE_ALIAS ${badge})
endforeach()
qt_add_resources(rivo_ui rivo_vitrin_images PREFIX /TavikRivo/assets/images
    FILES ${CMAKE_SOURCE_DIR}/assets/images/app_store_badge.svg
          ${CMAKE_SOURCE_DIR}/assets/images/google_play_badge.svg)
