# Installs the build into PREFIX and checks the files a desktop looks for.
# cmake -DBUILD_DIR=... -DPREFIX=... -DLIBDIR=... -DWITH_BAND=0|1 -DAPP_ID=... -P install_layout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected bin/lanzhou share/applications/${APP_ID}.desktop
    share/bash-completion/completions/lanzhou)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/lanzhou.png)
endforeach()
if(WITH_BAND)
    list(APPEND expected ${LIBDIR}/lanzhou/liblanzhou_browser_band.so)
endif()

set(missing "")
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        list(APPEND missing ${path})
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
if(missing)
    message(FATAL_ERROR "not installed: ${missing}")
endif()
