# Writes the help page with the machine's return as the simulator measures it,
# and the simulator's figures as they are to FIGURES, for the game to show.
#   cmake -DSIM=tumblebrass-sim -DGAMES=N -DIN=help.htm -DOUT=help.htm -DFIGURES=figures.txt -P HelpPage.cmake
execute_process(COMMAND ${SIM} --games ${GAMES} --seed 1 --jobs 2
                OUTPUT_VARIABLE figures RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the simulator failed: ${failed}")
endif()
if(FIGURES)
  file(WRITE ${FIGURES} "${figures}")
endif()
string(REGEX MATCH "(^|\n)return_percent: ([0-9]+\\.[0-9][0-9]?)" found "${figures}")
if(NOT found)
  message(FATAL_ERROR "the simulator gave no return_percent")
endif()
set(TB_MEASURED_RETURN ${CMAKE_MATCH_2})
# Thousands with a comma, as the page reads them.
set(TB_RETURN_GAMES "${GAMES}")
while(TB_RETURN_GAMES MATCHES "[0-9][0-9][0-9][0-9]($|,)")
  string(REGEX REPLACE "([0-9])([0-9][0-9][0-9])($|,)" "\\1,\\2\\3" TB_RETURN_GAMES "${TB_RETURN_GAMES}")
endwhile()
configure_file(${IN} ${OUT} @ONLY)
