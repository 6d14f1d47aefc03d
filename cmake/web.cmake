# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# The browser build (preset web, tools/setup.sh web): the program compiled by
# emscripten against a static Qt for WebAssembly (tools/wasm-qt.sh), and our
# own page around it, written into PELMORA_WEB_PAGE_DIR: a folder that any
# static web server can serve as it is.

set(PELMORA_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's Python, which has fontTools")
set(PELMORA_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/build-web CACHE PATH "Where the page is written")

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
# loads it, in FOLDER.
function(pelmora_make_page target folder)
    # Qt's finalizer links the plugins in and exports what Qt's JavaScript
    # calls; it also copies Qt's own loader page and logo beside the target,
    # which stay in the build folder: the page is ours.
    qt_finalize_target(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder} OUTPUT_NAME pelmora)
    # What the page calls in the program: the text an input method composed
    # (runtime/page.cpp), and a teacher's set with the font for it
    # (screens/page_sets.cpp, linked whole: nothing in the program calls it).
    target_link_libraries(${target} PRIVATE pelmora_page_sets)
    target_link_options(${target} PRIVATE
        "SHELL:-s EXPORTED_FUNCTIONS=_main,_pelmora_composed_unit,_pelmora_composition_end,_pelmora_take_set,_pelmora_take_font")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/web/index.html ${folder}/index.html COPYONLY)
    # The template of a set, under a name any server serves (the page offers
    # it as 題庫範本.csv), and the fuller font that the page fetches for a set.
    set(set_template ${PROJECT_SOURCE_DIR}/assets/question-set-template.csv)
    if(EXISTS ${set_template})
        configure_file(${set_template} ${folder}/question-set-template.csv COPYONLY)
    endif()
    add_dependencies(${target} pelmora_fuller_font)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PELMORA_FULLER_FONT} ${folder}/uming-big5.ttf
        VERBATIM)
    # What the page must pass on: our licence, how it meets Qt's, and the
    # licences of Qt, of what Qt bundles and of the fonts.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/web/NOTICE.txt ${folder}/NOTICE.txt COPYONLY)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${folder}/LICENSE.txt COPYONLY)
    if(EXISTS ${QT6_INSTALL_PREFIX}/licenses)
        file(COPY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION ${folder}/qt-licenses)
    endif()
    foreach(face IN ITEMS uming ukai)
        configure_file(/usr/share/doc/fonts-arphic-${face}/copyright
            ${folder}/font-licenses/fonts-arphic-${face}.txt COPYONLY)
    endforeach()
endfunction()

# The browser's tests (preset web-test): the font subsets, that the page a
# player is served holds no test seam, and the whole game played in headless
# Chromium against the tests' page served from a local server, with the
# built-in banks and with a teacher's sets; and a race by keyboard alone on
# the page a player is served, in Chromium and in Firefox ESR.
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
    # A race by keyboard alone on the page a player is served, in headless
    # Chromium and in Firefox ESR on a private X server.
    foreach(browser IN ITEMS chromium firefox)
        add_test(NAME web_keys_${browser}
            COMMAND ${PELMORA_PYTHON} ${web_tests}/keyboard_race.py ${PELMORA_WEB_PAGE_DIR} ${browser})
        set_tests_properties(web_keys_${browser} PROPERTIES TIMEOUT 900)
    endforeach()
    set_tests_properties(web_fonts web_shipped_page web_crisp web_race web_sets PROPERTIES TIMEOUT 900)
endfunction()
