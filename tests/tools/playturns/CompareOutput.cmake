# Runs a command and compares what it prints with an expected file; on a difference the
# output is kept beside the expected file's name in the build folder and the diff shown.
#   cmake -DCOMMAND=<command;args> -DEXPECTED=<file> -DACTUAL=<file> -P CompareOutput.cmake
execute_process(COMMAND ${COMMAND} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the command failed (${result}): ${COMMAND}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL} RESULT_VARIABLE different)
if(different)
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  message(FATAL_ERROR "the output differs from ${EXPECTED}; it is kept in ${ACTUAL}")
endif()
