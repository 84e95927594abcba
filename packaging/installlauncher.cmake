# Run by `cmake --install`: puts Corravin into the desktop's application menu with a desktop
# entry of the user's ($XDG_DATA_HOME/applications, else ~/.local/share/applications) that starts
# the installed program. The program directory is the folder of the executable, so the entry
# only has to point at the installed `rodeo`.

set(prefix "${CMAKE_INSTALL_PREFIX}")
if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
    # A staged install is not where the program will run from: no menu entry for it.
    message(STATUS "DESTDIR is set: no desktop entry written")
    return()
endif()
if(DEFINED ENV{XDG_DATA_HOME} AND IS_ABSOLUTE "$ENV{XDG_DATA_HOME}")
    set(applications "$ENV{XDG_DATA_HOME}/applications")
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
    set(applications "$ENV{HOME}/.local/share/applications")
else()
    message(WARNING "Neither XDG_DATA_HOME nor HOME is set: no desktop entry written")
    return()
endif()
get_filename_component(prefix "${prefix}" ABSOLUTE)

# Desktop entry values are strings in which a backslash escapes itself; the Exec key quotes its
# argument, escaping " ` $ and \ inside the quotes, and doubles %.
string(REPLACE "\\" "\\\\" exec "${prefix}/rodeo")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "\"${exec}\"")
string(REPLACE "\\" "\\\\" path "${prefix}")
string(REPLACE "\\" "\\\\" icon "${prefix}/corravin.svg")

set(entry "[Desktop Entry]
Type=Application
Version=1.0
Name=Corravin
GenericName=Rodeo Office
Comment=Team-roping events, tournaments, members and labels
Exec=${exec}
Path=${path}
Icon=${icon}
Terminal=false
Categories=Office;
")
set(entry_file "${applications}/corravin.desktop")
file(MAKE_DIRECTORY "${applications}")
file(WRITE "${entry_file}.new" "${entry}")
file(RENAME "${entry_file}.new" "${entry_file}")
message(STATUS "Installing: ${entry_file}")
