# Runs a program that crashes on purpose through the Wine harness and passes
# only when the program did start and its run ended in a failure.
#   cmake -DHARNESS=... -DLOCALES=... -DPROGRAM=... -P expect_crash_fails.cmake
execute_process(COMMAND ${HARNESS} --locales ${LOCALES} ${PROGRAM}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT output MATCHES "crashing now")
    message(FATAL_ERROR "the program did not start (exit ${result}): ${output}${errors}")
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "a crash under Wine exited with 0")
endif()
message(STATUS "the crash failed with exit status ${result}")
