# Plays one game to its end and checks what it printed: the scenario ends, no computer
# phase stopped at its action cap, and the game was a battle: both sides lost men. The output
# stays in OUTPUT for the comparison of two runs.
#   cmake -DCOMMAND=<command;args> -DOUTPUT=<file> -P PlayWholeGame.cmake
execute_process(COMMAND ${COMMAND} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game failed (${result}): ${COMMAND}; its output is in ${OUTPUT}")
endif()
file(READ ${OUTPUT} played)
if(NOT played MATCHES "\n== The scenario is over\n")
  message(FATAL_ERROR "the game did not reach its end; its output is in ${OUTPUT}")
endif()
if(played MATCHES "stopped at the cap")
  message(FATAL_ERROR "a computer phase stopped at its action cap; the output is in ${OUTPUT}")
endif()
if(NOT played MATCHES "\nLosses: [^\n]* ([0-9]+) \\([^\n]*, [^\n]* ([0-9]+) \\([^\n]*\n$")
  message(FATAL_ERROR "the game printed no losses at its end; the output is in ${OUTPUT}")
endif()
if(CMAKE_MATCH_1 EQUAL 0 OR CMAKE_MATCH_2 EQUAL 0)
  message(FATAL_ERROR "a side lost nothing: the game came to no fight; the output is in ${OUTPUT}")
endif()
string(REGEX MATCH "== The scenario is over\n[^\n]*\n[^\n]*\n$" ending "${played}")
message(STATUS "${ending}")
