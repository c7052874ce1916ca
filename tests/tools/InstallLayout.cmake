# Installs the build with `cmake --install --strip` into a fresh prefix and checks what a player
# gets: stripped programs, the desktop entry naming the window's class, the icons, and a game and
# tools that find the installed assets from a working folder that has no content/.
file(REMOVE_RECURSE ${PREFIX} ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(check_run)
  cmake_parse_arguments(R "" "MATCH" "COMMAND" ${ARGN})
  execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  list(JOIN R_COMMAND " " shown)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${shown} failed (${rc}):\n${out}${err}")
  endif()
  if(DEFINED R_MATCH AND NOT "${out}${err}" MATCHES "${R_MATCH}")
    message(FATAL_ERROR "${shown} printed no match for '${R_MATCH}':\n${out}${err}")
  endif()
endfunction()

check_run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip)

foreach(f bin/ruincity bin/ruincity-cipher bin/ruincity-saveinspect share/ruincity/assets/theVersion.txt
          share/ruincity/assets/settings/crypto.json share/applications/org.ruincity.RuinCity.desktop
          share/icons/hicolor/256x256/apps/org.ruincity.RuinCity.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Stripped: smaller than the built program, which carries its symbols.
file(SIZE ${PREFIX}/bin/ruincity installed_size)
file(SIZE ${BUILT_GAME} built_size)
if(NOT installed_size LESS built_size)
  message(FATAL_ERROR "bin/ruincity is not stripped (${installed_size} bytes, built ${built_size})")
endif()

file(READ ${PREFIX}/share/applications/org.ruincity.RuinCity.desktop desktop)
if(NOT desktop MATCHES "\nStartupWMClass=org\\.ruincity\\.RuinCity\n" OR NOT desktop MATCHES "\nIcon=org\\.ruincity\\.RuinCity\n")
  message(FATAL_ERROR "the desktop entry does not name the window class and icon:\n${desktop}")
endif()

check_run(COMMAND ${PREFIX}/bin/ruincity --version MATCH "^ruincity ${VERSION}\n$")
check_run(COMMAND ${PREFIX}/bin/ruincity-cipher decrypt ${PREFIX}/share/ruincity/assets/theVersion.txt ${WORK}/manifest.txt)
file(READ ${WORK}/manifest.txt manifest)
if(NOT manifest MATCHES "^res/DataTable/[^:\n]+:[0-9A-F]+\n")
  message(FATAL_ERROR "the installed cipher tool did not decipher the installed manifest:\n${manifest}")
endif()
check_run(COMMAND ${PREFIX}/bin/ruincity --headless --log-level warn --frames 10 --user-dir ${WORK}/user
  MATCH "start-up: the game is entered")
