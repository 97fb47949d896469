# The executable's run files, checked end to end (cmake -P, run by ctest):
#   MODE=replay        a bot run recorded and reported, its recording replayed without the bot:
#                      the two reports are the same file; another seed gives another report.
#   MODE=unwritable    a report that cannot be written is a clear error, the run still stops
#                      cleanly, and the exit status says it failed.
# EXE is the game, WORK a scratch folder.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game out_var status_var)
  execute_process(COMMAND ${EXE} --headless --data-dir ${WORK}/data-${out_var} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
  set(${status_var} ${status} PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "replay")
  run_game(played played_status --scene 1 --level 2 --bot --seed 4
           --record ${WORK}/run.json --report ${WORK}/played.json)
  if(NOT played_status EQUAL 0 OR NOT played MATCHES "level 2 (won|lost) after")
    message(FATAL_ERROR "the bot run failed (${played_status}):\n${played}")
  endif()
  run_game(replayed replayed_status --scene 1 --level 2 --seed 4 --input ${WORK}/run.json
           --report ${WORK}/replayed.json)
  if(NOT replayed_status EQUAL 0)
    message(FATAL_ERROR "the replay failed (${replayed_status}):\n${replayed}")
  endif()
  file(READ ${WORK}/played.json played_report)
  file(READ ${WORK}/replayed.json replayed_report)
  if(NOT played_report STREQUAL replayed_report)
    message(FATAL_ERROR "the replay's report differs:\n${played_report}\n---\n${replayed_report}")
  endif()
  run_game(other other_status --scene 1 --level 2 --bot --seed 5 --report ${WORK}/other.json)
  file(READ ${WORK}/other.json other_report)
  string(REPLACE "\"seed\": 5" "\"seed\": 4" other_report "${other_report}")
  if(other_report STREQUAL played_report)
    message(FATAL_ERROR "seeds 4 and 5 played the same fight")
  endif()
elseif(MODE STREQUAL "unwritable")
  run_game(out status --scene 1 --level 1 --bot --seconds 3
           --report ${WORK}/no-such-folder/report.json)
  if(status EQUAL 0)
    message(FATAL_ERROR "a report that could not be written exited 0:\n${out}")
  endif()
  if(NOT out MATCHES "could not write the report to [^\n]*no-such-folder/report.json: ")
    message(FATAL_ERROR "no clear error for the report:\n${out}")
  endif()
  if(NOT out MATCHES "stopped after 180 frames")
    message(FATAL_ERROR "the run did not stop cleanly:\n${out}")
  endif()
else()
  message(FATAL_ERROR "MODE must be replay or unwritable")
endif()
