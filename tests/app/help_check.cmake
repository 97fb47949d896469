# A tool asked for --help prints its usage, exits 0 and leaves the folder it runs in untouched
# (no file or folder named after the option). Run by ctest as cmake -P with EXE the tool and
# WORK a scratch folder.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --help WORKING_DIRECTORY ${WORK} TIMEOUT 20
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--help exited ${status}:\n${out}${err}")
endif()
string(TOLOWER "${out}" lower)
if(NOT lower MATCHES "usage")
  message(FATAL_ERROR "--help printed no usage on standard output:\n${out}${err}")
endif()
file(GLOB left RELATIVE ${WORK} ${WORK}/* ${WORK}/.*)
if(left)
  message(FATAL_ERROR "--help left files behind: ${left}")
endif()
