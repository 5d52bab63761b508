# Installs the game into a scratch prefix, validates its desktop entry and AppStream metainfo, and runs the
# installed binary away from the source tree: it must find its resources in the installed place.
# Called by ctest with -DBUILD=... -DWORK=...
if(NOT BUILD OR NOT WORK)
  message(FATAL_ERROR "install.cmake needs -DBUILD and -DWORK")
endif()

set(id com.nelvastudio.BloomHollow)
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed\n${out}\n${err}")
endif()

foreach(file bin/bloomhollow share/bloomhollow/resources/database/zukan_db.csv share/applications/${id}.desktop
             share/icons/hicolor/scalable/apps/${id}.svg share/metainfo/${id}.metainfo.xml)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The validators of Debian's desktop-file-utils and appstream (./deps.sh installs them).
find_program(desktop_validate desktop-file-validate)
find_program(appstream_cli appstreamcli)
if(NOT desktop_validate OR NOT appstream_cli)
  message(FATAL_ERROR "desktop-file-validate or appstreamcli is missing: run ./deps.sh")
endif()
execute_process(COMMAND ${desktop_validate} ${prefix}/share/applications/${id}.desktop
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
endif()
execute_process(COMMAND ${appstream_cli} validate --no-net ${prefix}/share/metainfo/${id}.metainfo.xml
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}${err}")
endif()
# The entry starts the installed binary and names the installed icon.
file(READ ${prefix}/share/applications/${id}.desktop entry)
if(NOT entry MATCHES "\nExec=bloomhollow\n" OR NOT entry MATCHES "\nIcon=${id}\n")
  message(FATAL_ERROR "the desktop entry does not start bloomhollow with its icon:\n${entry}")
endif()

# The installed game, run from another folder without BLOOMHOLLOW_RESOURCES.
unset(ENV{BLOOMHOLLOW_RESOURCES})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{BLOOMHOLLOW_DATA_DIR} ${WORK}/data)
execute_process(COMMAND ${prefix}/bin/bloomhollow --frames 60 --screenshot ${WORK}/shot.png
  WORKING_DIRECTORY ${WORK}/elsewhere
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "the installed game exited with ${rc}\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "resources: ${prefix}/share/bloomhollow/resources")
  message(FATAL_ERROR "the installed game did not take its installed resources\n${out}\n${err}")
endif()
