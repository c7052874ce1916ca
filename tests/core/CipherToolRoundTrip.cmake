# Enciphers a table file, deciphers it again and checks the text and the printed MD5 values.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(plain "[{\"Id\":10001,\"Name\":\"钱\",\"Cost\":\"10001|100$10002|10\"}]")
file(WRITE ${WORK}/TbItem.json "${plain}")

function(run)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ruincity-cipher ${ARGN} failed (${rc}): ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(--settings ${SETTINGS} encrypt ${WORK}/TbItem.json ${WORK}/TbItem.enc)
file(READ ${WORK}/TbItem.enc enc)
if(enc STREQUAL plain OR NOT enc MATCHES "^[A-Za-z0-9+/]+=*$")
  message(FATAL_ERROR "not Base64 cipher text: ${enc}")
endif()
file(MD5 ${WORK}/TbItem.enc md5)
string(TOUPPER ${md5} md5)
if(NOT out MATCHES "^${md5}  ")
  message(FATAL_ERROR "printed MD5 '${out}' is not ${md5}")
endif()

run(--settings ${SETTINGS} decrypt ${WORK}/TbItem.enc ${WORK}/TbItem.out)
file(READ ${WORK}/TbItem.out back)
if(NOT back STREQUAL plain)
  message(FATAL_ERROR "round trip changed the text: ${back}")
endif()

# Plain JSON passes through, with a note.
run(--settings ${SETTINGS} decrypt ${WORK}/TbItem.json ${WORK}/TbItem.copy)
file(READ ${WORK}/TbItem.copy copy)
if(NOT copy STREQUAL plain OR NOT err MATCHES "not enciphered")
  message(FATAL_ERROR "plain text did not pass through: ${copy} / ${err}")
endif()

# A damaged settings file is a clear error.
file(WRITE ${WORK}/bad.json "{\"dataPassword\":\"123\"}")
execute_process(COMMAND ${TOOL} --settings ${WORK}/bad.json encrypt ${WORK}/TbItem.json ${WORK}/x
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "dataIv|dataPassword")
  message(FATAL_ERROR "bad settings accepted: ${err}")
endif()
