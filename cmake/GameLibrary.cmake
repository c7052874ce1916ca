# game: the feature folders of the game (the account and economy, the run, the world, the
# activities, the child, the services) built as one library. They include each other freely;
# below them the platform stack (ui, config, core, engine) never includes them.
set(RUINCITY_GAME_FOLDERS state run world activities child services)
set(GAME_SOURCES)
foreach(folder IN LISTS RUINCITY_GAME_FOLDERS)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND GAME_SOURCES ${folder_sources})
endforeach()

find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json REQUIRED)
find_package(simdjson REQUIRED)

add_library(game ${GAME_SOURCES})
target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(game PUBLIC ui config core engine Threads::Threads
  PRIVATE OpenSSL::Crypto nlohmann_json::nlohmann_json simdjson::simdjson)

# The application's version text, written into every save and tested by the load gate
# (a save below 2.0.0 is discarded at the next start): the project's one version.
target_compile_definitions(game PRIVATE RUINCITY_GAME_VERSION="${PROJECT_VERSION}")
