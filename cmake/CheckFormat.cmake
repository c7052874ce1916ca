# cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P CheckFormat.cmake
# Fails, naming the files, when a C++ source of the project differs from what clang-format makes
# of it under the project's .clang-format. scripts/format.sh rewrites them.
set(folders app bench config core engine run world activities child services state tests tools ui fuzz)
set(sources)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
# One run over all files; each file that would change gets "<file>:<line>:<col>: error: ...".
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run -Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE report)
list(LENGTH sources count)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: [^\n]*" errors "${report}")
  set(bad)
  foreach(e IN LISTS errors)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:.*" "" f "${e}")
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    list(APPEND bad ${rel})
  endforeach()
  list(REMOVE_DUPLICATES bad)
  list(JOIN bad "\n  " shown)
  message(FATAL_ERROR "not formatted (run scripts/format.sh):\n  ${shown}")
endif()
message(STATUS "${count} sources are formatted")
