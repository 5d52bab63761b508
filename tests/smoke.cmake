# Runs the real binary headless for 120 frames and checks its screenshot: the window's size (540 x 960)
# and more than one colour; and that the start removed what killed writes left. Called by ctest with
# -DBINARY=... -DWORK=... -DPROBE=...
if(NOT BINARY OR NOT WORK OR NOT PROBE)
  message(FATAL_ERROR "smoke.cmake needs -DBINARY, -DWORK and -DPROBE")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(shot ${WORK}/shot.png)

set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{BLOOMHOLLOW_DATA_DIR} ${WORK}/data)
set(ENV{BLOOMHOLLOW_PICTURES_DIR} ${WORK}/pictures)

# What writes that a kill cut short left behind goes at the start; what a running game (pid 1 stands for
# one) is writing stays. No process has the id 2147483646.
set(stale ${WORK}/data/.nelvaStudio.BloomHollow.savedata.json.writing-2147483646-a1B2c3
          ${WORK}/data/.interior_ss2.PNG.writing-2147483646-Zz9Yy8
          ${WORK}/pictures/BloomHollow/.BH_ss_1.png.writing-2147483646-q7Rt2x)
set(live ${WORK}/data/.prefs.json.writing-1-a1B2c3)
foreach(file ${stale} ${live})
  file(WRITE ${file} "half a file")
endforeach()
execute_process(COMMAND ${BINARY} --frames 120 --screenshot ${shot}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
foreach(file ${stale})
  if(EXISTS ${file})
    message(FATAL_ERROR "the start left ${file}")
  endif()
endforeach()
if(NOT EXISTS ${live})
  message(FATAL_ERROR "the start removed ${live}, which a running game is writing")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "no screenshot written\n${out}\n${err}")
endif()

execute_process(COMMAND ${PROBE} ${shot} RESULT_VARIABLE rc OUTPUT_VARIABLE probe ERROR_VARIABLE perr)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read the screenshot: ${perr}")
endif()
string(STRIP "${probe}" probe)
message(STATUS "screenshot: ${probe}")
if(NOT probe MATCHES "^540 960 ([0-9]+)$")
  message(FATAL_ERROR "the screenshot is not 540 x 960: ${probe}")
endif()
if(CMAKE_MATCH_1 LESS 2)
  message(FATAL_ERROR "the screenshot has a single colour: nothing was drawn")
endif()
