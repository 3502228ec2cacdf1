# Runs one fuzz target for a fixed number of inputs, with a fixed seed, from its corpus folders.
# New inputs and any crashing one go to WORK (a crash's input is to be kept in tests/fuzz/<target>/).
#   cmake -DFUZZER=path -DRUNS=n -DWORK=dir -DCORPORA="dir;dir" -P RunFuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
set(existing)
foreach(dir ${CORPORA})
  if(IS_DIRECTORY ${dir})
    list(APPEND existing ${dir})
  endif()
endforeach()
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=30 -rss_limit_mb=3072 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${existing}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" units "${out}")
string(REGEX MATCH "stat::average_exec_per_sec: *[0-9]+" speed "${out}")
string(REGEX MATCH "stat::peak_rss_mb: *[0-9]+" rss "${out}")
message("${units}\n${speed}\n${rss}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); the input is in ${WORK}:\n${out}")
endif()
