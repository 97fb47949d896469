# The game's own log file, checked end to end (cmake -P, run by ctest): a run says where its log
# is, and the file there holds the run from its first line to the last. EXE is the game, WORK a
# scratch folder.

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --headless --scene sandbox --seconds 0.5 --data-dir ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run failed (${status}):\n${out}${err}")
endif()
if(NOT err MATCHES "log file: ([^\n]*/logs/streetbrawl-[^\n]*\\.log)\n")
  message(FATAL_ERROR "the run does not say where its log is:\n${err}")
endif()
set(log ${CMAKE_MATCH_1})
if(NOT log MATCHES "^${WORK}/logs/")
  message(FATAL_ERROR "the log ${log} is not in the data folder ${WORK}")
endif()
file(READ ${log} text)
if(NOT text MATCHES "running scene 'sandbox' headless" OR NOT text MATCHES "stopped after [0-9]+ frames")
  message(FATAL_ERROR "the log file does not hold the run:\n${text}")
endif()
