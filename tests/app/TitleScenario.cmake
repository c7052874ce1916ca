# A scripted run of the title and the screens between runs over fixture files (full paths; SAVE is
# optional):
#   cmake -DRUINCITY=... -DSAVEINSPECT=... -DCRYPTO=... -DASSETS=... -DUSER_DIR=... -DPREFS=file
#         [-DSAVE=file.json] -DSCRIPT=... [-DSCREENSHOT=file.png] -P TitleScenario.cmake
include(${CMAKE_CURRENT_LIST_DIR}/FixtureScenario.cmake)
