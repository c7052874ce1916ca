# A scripted run on a fresh user folder, optionally with stored preferences (the opening story's
# key) and a screenshot of the last frame.
#   cmake -DRUINCITY=... -DASSETS=... -DUSER_DIR=... -DSCRIPT=... [-DPREFS=prefs.json]
#         [-DSCREENSHOT=file.png] -P StoryScenario.cmake
file(REMOVE_RECURSE ${USER_DIR})
file(MAKE_DIRECTORY ${USER_DIR})
if(PREFS)
  file(COPY_FILE ${PREFS} ${USER_DIR}/prefs.json)
endif()
set(extra)
if(SCREENSHOT)
  file(REMOVE ${SCREENSHOT})
  set(extra --screenshot ${SCREENSHOT})
endif()
execute_process(
  COMMAND ${RUINCITY} --headless --log-level warn --lang zh-CN --data-dir ${ASSETS} --user-dir ${USER_DIR}
    --script ${SCRIPT} ${extra}
  RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the scenario ${SCRIPT} failed")
endif()
if(SCREENSHOT AND NOT EXISTS ${SCREENSHOT})
  message(FATAL_ERROR "no screenshot at ${SCREENSHOT}")
endif()
