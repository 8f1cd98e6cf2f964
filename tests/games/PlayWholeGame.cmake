# Plays one game to its end and checks what it printed: the scenario ends, and no computer
# phase stopped at its action cap. The output stays in OUTPUT for the comparison of two runs.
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
string(REGEX MATCH "Victory: [^\n]*\n== The scenario is over\n$" ending "${played}")
message(STATUS "${ending}")
