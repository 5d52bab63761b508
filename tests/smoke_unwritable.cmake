# Runs the real binary headless with a data folder that cannot be made or written (a file stands where
# its parent should be): the game must run its frames, quit cleanly and still draw. Called by ctest with
# -DBINARY=... -DWORK=...
if(NOT BINARY OR NOT WORK)
  message(FATAL_ERROR "smoke_unwritable.cmake needs -DBINARY and -DWORK")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/not-a-folder "x")
set(shot ${WORK}/shot.png)

set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{BLOOMHOLLOW_DATA_DIR} ${WORK}/not-a-folder/data)
set(ENV{BLOOMHOLLOW_PICTURES_DIR} ${WORK}/pictures)

execute_process(COMMAND ${BINARY} --frames 120 --screenshot ${shot}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "no screenshot written\n${out}\n${err}")
endif()
