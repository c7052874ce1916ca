# A scripted day end over a fixture save: a fresh user folder gets the save (written by the save
# inspector from JSON) and the stored preference keys, then the game runs the script.
#   cmake -DRUINCITY=... -DSAVEINSPECT=... -DCRYPTO=... -DASSETS=... -DUSER_DIR=... -DDATA=...
#         -DSCRIPT=... [-DSCREENSHOT=file.png] [-DSAVE=save.json] [-DPREFS=prefs.json] -P DayEndScenario.cmake
# SAVE and PREFS name other fixture files of DATA (the day end's by default).
if(NOT SAVE)
  set(SAVE day_end_save.json)
endif()
if(NOT PREFS)
  set(PREFS day_end_prefs.json)
endif()
file(REMOVE_RECURSE ${USER_DIR})
file(MAKE_DIRECTORY ${USER_DIR}/Archives/archive_0)
execute_process(
  COMMAND ${SAVEINSPECT} --settings ${CRYPTO} write ${DATA}/${SAVE} ${USER_DIR}/Archives/archive_0/GameInfo.sav
  RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the fixture save could not be written")
endif()
file(COPY_FILE ${DATA}/${PREFS} ${USER_DIR}/prefs.json)
set(extra)
if(SCREENSHOT)
  set(extra --screenshot ${SCREENSHOT})
endif()
execute_process(
  COMMAND ${RUINCITY} --headless --log-level warn --data-dir ${ASSETS} --user-dir ${USER_DIR} --script ${SCRIPT} ${extra}
  RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the day-end scenario failed")
endif()
if(SCREENSHOT AND NOT EXISTS ${SCREENSHOT})
  message(FATAL_ERROR "no screenshot at ${SCREENSHOT}")
endif()
