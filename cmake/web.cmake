# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# The browser build (preset web, tools/setup.sh web): the program compiled by
# emscripten against a static Qt for WebAssembly (tools/wasm-qt.sh), and our
# own page around it, written into PELMORA_WEB_PAGE_DIR: a folder that any
# static web server can serve as it is.

set(PELMORA_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's Python, which has fontTools")
set(PELMORA_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/build-web CACHE PATH "Where the page is written")

# The build tree stays out of the page's folder, which is copied to a server
# as it is. A build tree found in the page's .build/ would be served with the
# page: it goes.
cmake_path(IS_PREFIX PELMORA_WEB_PAGE_DIR ${CMAKE_BINARY_DIR} NORMALIZE build_in_page)
if(build_in_page)
    message(FATAL_ERROR "The build tree ${CMAKE_BINARY_DIR} lies inside the page's folder "
        "${PELMORA_WEB_PAGE_DIR}, which is served as it is: build elsewhere (cmake --preset web)")
endif()
if(EXISTS ${PELMORA_WEB_PAGE_DIR}/.build/CMakeCache.txt)
    file(REMOVE_RECURSE ${PELMORA_WEB_PAGE_DIR}/.build)
endif()

# The runtime reports errors by exception, and catching one in emscripten's
# code needs its exception support in every object and at the link. The
# smallest code: -Oz everywhere, also at the link, where Qt's own options ask
# for -Os; what comes last on the link line wins.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_CXX_STANDARD_LIBRARIES "${CMAKE_CXX_STANDARD_LIBRARIES} -Oz -sDISABLE_EXCEPTION_CATCHING=0")

# The browser tests' build of the page (preset web-test): the same program
# with tests/web/screen_probe.cpp linked in, which hands the page's scripts a
# description of the windows, into the build folder's test-page/. The page in
# PELMORA_WEB_PAGE_DIR, the one a player is served, never has it.
option(PELMORA_WEB_TEST_PAGE "Build the browser tests' page beside the page and register the tests" OFF)

# A page: the program (pelmora.js, pelmora.wasm) and our own index.html that
# loads it, in FOLDER, which holds nothing but what a player is served. The
# program is linked and the page put together in the build tree
# (page-build/TARGET/), then tools/web_publish.py writes it into FOLDER with
# each file the page loads named by its bytes, so that a browser that keeps
# an old one never runs it with a new page.
function(pelmora_make_page target folder)
    set(built ${CMAKE_BINARY_DIR}/page-build/${target})
    set(stage ${built}/stage)
    # Qt's finalizer links the plugins in and exports what Qt's JavaScript
    # calls; it also copies Qt's own loader page and logo beside the target,
    # which stay in the build tree: the page is ours.
    qt_finalize_target(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${built}/program OUTPUT_NAME pelmora)
    # What the page calls in the program: the text an input method composed
    # and the keys of the field for a touch screen's keyboard
    # (platform/page.cpp), a teacher's set with the font for it
    # (screens/page_sets.cpp), and a screen reader's presses, focus, typing
    # and keys on the mirrored controls (platform/page_reader.cpp); the last
    # two linked whole: nothing in the program calls them.
    target_link_libraries(${target} PRIVATE pelmora_page_sets pelmora_page_reader)
    target_link_options(${target} PRIVATE
        "SHELL:-s EXPORTED_FUNCTIONS=_main,_pelmora_composed_unit,_pelmora_composition_end,_pelmora_touch_key,_pelmora_take_set,_pelmora_take_font,_pelmora_reader_press,_pelmora_reader_focus,_pelmora_reader_text,_pelmora_reader_key,_pelmora_reader_enter")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/web/index.html ${stage}/index.html COPYONLY)
    # The template of a set, under a name any server serves (the page offers
    # it as 題庫範本.csv), and the fuller font that the page fetches for a set.
    set(set_template ${PROJECT_SOURCE_DIR}/assets/question-set-template.csv)
    if(EXISTS ${set_template})
        configure_file(${set_template} ${stage}/question-set-template.csv COPYONLY)
    endif()
    add_dependencies(${target} pelmora_fuller_font)
    # What the page must pass on: our licence, how it meets Qt's, and the
    # licences of Qt, of what Qt bundles and of the fonts.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/web/NOTICE.txt ${stage}/NOTICE.txt COPYONLY)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt COPYONLY)
    if(EXISTS ${QT6_INSTALL_PREFIX}/licenses)
        file(COPY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION ${stage}/qt-licenses)
    endif()
    foreach(face IN ITEMS uming ukai)
        configure_file(/usr/share/doc/fonts-arphic-${face}/copyright
            ${stage}/font-licenses/fonts-arphic-${face}.txt COPYONLY)
    endforeach()
    # The page's own scripts and styles beside index.html, whatever their
    # names: index.html names the ones it loads.
    file(GLOB page_parts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/web/*.js
        ${PROJECT_SOURCE_DIR}/packaging/web/*.css)
    foreach(part IN LISTS page_parts)
        get_filename_component(part_name ${part} NAME)
        configure_file(${part} ${stage}/${part_name} COPYONLY)
    endforeach()
    # Run at every build: it reads the page and writes only what changed.
    # The program holds the paths of the Qt it was built with (under the
    # builder's home): in what is served they give way to a neutral one.
    add_custom_target(${target}_publish ALL
        COMMAND ${PELMORA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web_publish.py
            --scrub ${QT6_INSTALL_PREFIX} --scrub ${PROJECT_SOURCE_DIR} --scrub ${CMAKE_BINARY_DIR}
            ${folder} ${built}/published.txt
            ${stage} $<TARGET_FILE:${target}> $<TARGET_FILE_DIR:${target}>/pelmora.wasm
            ${PELMORA_FULLER_FONT}
        DEPENDS ${target} ${PROJECT_SOURCE_DIR}/tools/web_publish.py
        VERBATIM)
endfunction()

# The browser's tests (preset web-test): the font subsets, that the page a
# player is served holds no test seam, the whole game played in headless
# Chromium against the tests' page served from a local server, with the
# built-in banks and with a teacher's sets, a turn played as a screen
# reader plays it on the page a player is served, and a race by keyboard
# alone on that page, in Chromium and in Firefox ESR.
enable_testing()
function(pelmora_add_web_tests)
    if(NOT PELMORA_WEB_TEST_PAGE)
        return()
    endif()
    set(web_tests ${PROJECT_SOURCE_DIR}/tests/web)
    set(test_page ${CMAKE_BINARY_DIR}/test-page)
    add_library(pelmora_screen_probe OBJECT ${web_tests}/screen_probe.cpp)
    target_link_libraries(pelmora_screen_probe PRIVATE Qt6::Widgets)
    add_executable(pelmora_test_page ${PROJECT_SOURCE_DIR}/main.cpp)
    target_link_libraries(pelmora_test_page PRIVATE pelmora_screens pelmora_services pelmora_screen_probe)
    pelmora_make_page(pelmora_test_page ${test_page})
    add_test(NAME web_fonts
        COMMAND ${PELMORA_PYTHON} ${web_tests}/check_fonts.py ${CMAKE_BINARY_DIR}/runtime/fonts
            ${PELMORA_QT_TRANSLATIONS}/qtbase_zh_TW.qm ${PELMORA_FONT_SOURCES})
    add_test(NAME web_shipped_page
        COMMAND ${PELMORA_PYTHON} ${web_tests}/check_shipped_page.py ${PELMORA_WEB_PAGE_DIR} ${test_page})
    add_test(NAME web_crisp COMMAND ${PELMORA_PYTHON} ${web_tests}/check_crisp.py ${test_page})
    add_test(NAME web_race COMMAND ${PELMORA_PYTHON} ${web_tests}/play_race.py ${test_page})
    add_test(NAME web_sets COMMAND ${PELMORA_PYTHON} ${web_tests}/play_sets.py ${test_page}
        ${web_tests}/fixtures ${CMAKE_BINARY_DIR}/runtime/fonts/uming.ttf)
    # The folder a player is served: its files named by their bytes (the
    # tool on a page of its own), no path of the build machine in any of
    # them, and the page in the browser: what it loads, its progress, its
    # words from disk and without WebGL, its question before a race is lost.
    add_test(NAME web_publish COMMAND ${PELMORA_PYTHON} ${web_tests}/check_publish.py)
    add_test(NAME web_served_paths COMMAND ${PELMORA_PYTHON} ${web_tests}/check_served_paths.py
        ${PELMORA_WEB_PAGE_DIR} ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    add_test(NAME web_page COMMAND ${PELMORA_PYTHON} ${web_tests}/play_page.py ${PELMORA_WEB_PAGE_DIR} ${test_page})
    # On phones and tablets: the game fitted to the screen, and a tapped,
    # typed right reply that climbs.
    add_test(NAME web_phone COMMAND ${PELMORA_PYTHON} ${web_tests}/play_phone.py ${test_page}
        ${PELMORA_WEB_PAGE_DIR})
    # A turn played through Chromium's accessibility tree alone, on the page
    # a player is served: nothing of it needs the tests' probe.
    add_test(NAME web_reader COMMAND ${PELMORA_PYTHON} ${web_tests}/read_race.py ${PELMORA_WEB_PAGE_DIR})
    set_tests_properties(web_fonts web_shipped_page web_crisp web_race web_sets web_publish web_served_paths
        web_page web_phone web_reader PROPERTIES TIMEOUT 900)
    # A race by keyboard alone on the page a player is served, in headless
    # Chromium and in Firefox ESR on a private X server.
    foreach(browser IN ITEMS chromium firefox)
        add_test(NAME web_keys_${browser}
            COMMAND ${PELMORA_PYTHON} ${web_tests}/keyboard_race.py ${PELMORA_WEB_PAGE_DIR} ${browser})
        set_tests_properties(web_keys_${browser} PROPERTIES TIMEOUT 900)
    endforeach()
endfunction()
