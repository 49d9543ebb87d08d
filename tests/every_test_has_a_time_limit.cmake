# Fails, naming them, when CTest entries of the build in BUILD_DIR have no
# time limit of their own or one of more than MOST seconds.
#   cmake -DCTEST=ctest -DBUILD_DIR=build -DMOST=60 -P every_test_has_a_time_limit.cmake
execute_process(COMMAND ${CTEST} --show-only=json-v1
  WORKING_DIRECTORY ${BUILD_DIR}
  OUTPUT_VARIABLE json
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest --show-only failed")
endif()

string(JSON tests GET "${json}" tests)
string(JSON count LENGTH "${tests}")
set(offenders)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  # One test at a time: querying the whole document again for each is slow.
  string(JSON test GET "${tests}" ${i})
  string(JSON name GET "${test}" name)
  set(limit 0)
  string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
  if(NOT none)
    string(JSON n LENGTH "${properties}")
    math(EXPR lastProperty "${n} - 1")
    foreach(j RANGE ${lastProperty})
      string(JSON property GET "${properties}" ${j} name)
      if(property STREQUAL "TIMEOUT")
        string(JSON limit GET "${properties}" ${j} value)
      endif()
    endforeach()
  endif()
  if(limit LESS_EQUAL 0 OR limit GREATER MOST)
    list(APPEND offenders "${name} (${limit})")
  endif()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " lines)
  message(FATAL_ERROR "without a time limit of 1 to ${MOST} seconds:\n  ${lines}")
endif()
message(STATUS "${count} tests, each with a time limit")
