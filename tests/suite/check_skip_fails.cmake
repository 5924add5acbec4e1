# Runs PROGRAM, whose test SkipFails.Skips skips: the run must fail, report that test as failed
# and not as skipped (CTest would count a reported skip as a pass).
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(status EQUAL 0)
  message(FATAL_ERROR "a run with a skipped test exited 0")
endif()
if(out MATCHES "\\[  SKIPPED \\]")
  message(FATAL_ERROR "the skip was reported as a skip")
endif()
if(NOT out MATCHES "\\[  FAILED  \\] SkipFails.Skips" OR out MATCHES "\\[  FAILED  \\] SkipFails.Passes")
  message(FATAL_ERROR "SkipFails.Skips alone must be reported as failed")
endif()
