# cmake -DGAME=... -DASSETS=... -DUSER=... -P SecondInstance.cmake
# While another process holds the user folder's lock (flock(1) on the lock file, as a running game
# holds it), the game says it is already running, exits 2 and writes nothing there.
file(REMOVE_RECURSE ${USER})
file(MAKE_DIRECTORY ${USER})
execute_process(
  COMMAND flock ${USER}/ruincity.lock ${GAME} --headless --log-level warn --data-dir ${ASSETS} --user-dir ${USER}
          --frames 10
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "exit ${code}, not 2:\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "in use by another running game")
  message(FATAL_ERROR "no word that the game is already running:\n${out}\n${err}")
endif()
file(GLOB_RECURSE written RELATIVE ${USER} ${USER}/*)
list(REMOVE_ITEM written ruincity.lock ruincity.log)
if(written)
  message(FATAL_ERROR "the second game wrote: ${written}")
endif()
