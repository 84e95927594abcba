# Installs the build into a folder whose name needs quoting in a desktop entry, with the user's
# data folder in WORK_DIR, and checks the program, its icon and the menu entry that starts it.

cmake_minimum_required(VERSION 3.25)

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

function(install_into prefix data)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data} ${ARGN}
                ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        fail("cmake --install failed (${rc}):\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix "${WORK_DIR}/Rodeo Office 100%")
set(data "${WORK_DIR}/data")
install_into("${prefix}" "${data}")

foreach(installed rodeo corravin.svg LABELS.INI Corravin.HLP)
    if(NOT EXISTS "${prefix}/${installed}")
        fail("${installed} is not installed in ${prefix}")
    endif()
endforeach()

set(entry_file "${data}/applications/corravin.desktop")
if(NOT EXISTS "${entry_file}")
    fail("no desktop entry at ${entry_file}")
endif()
file(STRINGS "${entry_file}" lines)
set(expected
    "Exec=\"${WORK_DIR}/Rodeo Office 100%%/rodeo\""
    "Path=${prefix}"
    "Icon=${prefix}/corravin.svg"
    "Type=Application"
    "Name=Corravin"
    "Terminal=false")
foreach(line IN LISTS expected)
    if(NOT line IN_LIST lines)
        fail("the desktop entry has no line '${line}':\n${lines}")
    endif()
endforeach()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} "${entry_file}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
        fail("desktop-file-validate: ${out}")
    endif()
else()
    message(STATUS "desktop-file-validate not found: the entry's syntax is not checked")
endif()

# A staged install (DESTDIR) is not where the program runs: it writes no menu entry.
set(staged "${WORK_DIR}/staged-data")
install_into("${WORK_DIR}/opt" "${staged}" DESTDIR=${WORK_DIR}/stage)
if(EXISTS "${staged}/applications/corravin.desktop")
    fail("a staged install wrote a menu entry")
endif()
