# A scripted run over fixture files: a fresh user folder gets the stored preference keys and, when
# given, a save (written by the save inspector from JSON); then the game runs the script.
#   cmake -DRUINCITY=... -DSAVEINSPECT=... -DCRYPTO=... -DASSETS=... -DUSER_DIR=... -DPREFS=file
#         [-DSAVE=file.json] -DSCRIPT=... [-DSCREENSHOT=file.png] -P FixtureScenario.cmake
file(REMOVE_RECURSE ${USER_DIR})
file(MAKE_DIRECTORY ${USER_DIR}/Archives/archive_0)
if(SAVE)
  execute_process(
    COMMAND ${SAVEINSPECT} --settings ${CRYPTO} write ${SAVE} ${USER_DIR}/Archives/archive_0/GameInfo.sav
    RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    message(FATAL_ERROR "the fixture save could not be written")
  endif()
endif()
file(COPY_FILE ${PREFS} ${USER_DIR}/prefs.json)
set(extra)
if(SCREENSHOT)
  get_filename_component(shot_dir ${SCREENSHOT} DIRECTORY)
  file(MAKE_DIRECTORY ${shot_dir})
  set(extra --screenshot ${SCREENSHOT})
endif()
execute_process(
  COMMAND ${RUINCITY} --headless --log-level warn --data-dir ${ASSETS} --user-dir ${USER_DIR} --script ${SCRIPT} ${extra}
  RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the scenario ${SCRIPT} failed")
endif()
if(SCREENSHOT AND NOT EXISTS ${SCREENSHOT})
  message(FATAL_ERROR "no screenshot at ${SCREENSHOT}")
endif()
