# Runs one fuzz target for CTest:
#   cmake -DFUZZER=... -DWORK=... -DSEEDS=... -DSECONDS=... -P run_fuzz_target.cmake
# libFuzzer adds the inputs it finds to the first folder it is given, so that
# is WORK, emptied for every run; the seeds in SEEDS are only read, and a
# target without a seed folder starts from nothing.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(corpora "${WORK}")
if(IS_DIRECTORY "${SEEDS}")
  list(APPEND corpora "${SEEDS}")
endif()
execute_process(COMMAND "${FUZZER}" ${corpora} -max_total_time=${SECONDS} -rss_limit_mb=2048
                        -print_final_stats=1
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${result}")
endif()
