# The cross-built game, run under its emulator, must end the same seeded game in the same state
# as the desktop build: same board, tray, scores. Float layout or integer widths that differ
# between the two show up here.
#   cmake -DDESKTOP=… -DTARGET=… -DEMULATOR=… -DWORK=… -P cross_dump_compare.cmake
file(REMOVE_RECURSE ${WORK})
set(play --headless --seed 7 --country us --autoplay --moves 40 --frames 20000)
foreach(side desktop target)
  if(side STREQUAL "desktop")
    set(command ${DESKTOP})
  else()
    set(command ${EMULATOR} ${TARGET})
  endif()
  execute_process(COMMAND ${command} ${play} --data-dir ${WORK}/${side} --dump ${WORK}/${side}.json
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE log)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${side} build exited with ${code}:\n${log}")
  endif()
endforeach()
file(READ ${WORK}/desktop.json desktop)
file(READ ${WORK}/target.json target)
if(NOT desktop STREQUAL target)
  message(FATAL_ERROR "the dumps differ:\n--- desktop\n${desktop}\n--- ${EMULATOR}\n${target}")
endif()
message(STATUS "same dump:\n${target}")
