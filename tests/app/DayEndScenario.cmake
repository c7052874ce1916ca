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
set(SAVE ${DATA}/${SAVE})
set(PREFS ${DATA}/${PREFS})
include(${CMAKE_CURRENT_LIST_DIR}/FixtureScenario.cmake)
