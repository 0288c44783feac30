# Fails when a source file includes a layer above its own. The engine never
# sees the game or the front ends; the game never sees the front ends; and
# game/'s folders depend downwards only, in this order (lowest first):
#
#   core < economy < combat < waves < bases < presentation < services < flow
#
# core holds the shared types; flow (the menus, pages, the level's lifecycle
# and the scene builders) sits on top. An include against the order is
# allowed only while it is listed in upward_includes.txt, as
# "<file> -> <included file>"; a listed include that no longer occurs fails
# too, so the list only shrinks, and it may never hold more than
# MAX_EXCEPTIONS entries: none for the game, whose list is empty now.
# Run as: cmake -DROOT=<source dir> [-DEXCEPTIONS=<list file>] [-DMAX_EXCEPTIONS=<n>] -P CheckIncludes.cmake

set(order core economy combat waves bases presentation services flow)
if(NOT DEFINED MAX_EXCEPTIONS)
  set(MAX_EXCEPTIONS 0)
endif()
set(max_exceptions ${MAX_EXCEPTIONS})
if(NOT DEFINED EXCEPTIONS)
  set(EXCEPTIONS "${CMAKE_CURRENT_LIST_DIR}/upward_includes.txt")
endif()

set(allowed "")
if(EXISTS "${EXCEPTIONS}")
  file(STRINGS "${EXCEPTIONS}" allowed REGEX "^[^#].* -> ")
endif()
list(LENGTH allowed allowed_count)

set(found "")
set(used "")
macro(check_folder folder forbidden)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
      set(entry "${shown} -> ${included}")
      list(FIND allowed "${entry}" at)
      if(at EQUAL -1)
        string(APPEND found "  ${entry}\n")
      else()
        list(APPEND used "${entry}")
      endif()
    endforeach()
  endforeach()
endmacro()

check_folder(platform "game/|app/")
set(above ${order})
foreach(folder IN LISTS order)
  list(POP_FRONT above)
  set(forbidden "app/")
  foreach(higher IN LISTS above)
    string(APPEND forbidden "|game/${higher}/")
  endforeach()
  check_folder("game/${folder}" "${forbidden}")
endforeach()

set(stale "")
foreach(entry IN LISTS allowed)
  list(FIND used "${entry}" at)
  if(at EQUAL -1)
    string(APPEND stale "  ${entry}\n")
  endif()
endforeach()

set(message "")
if(found)
  string(APPEND message "Includes pointing up the layers:\n${found}")
endif()
if(stale)
  string(APPEND message "Listed in ${EXCEPTIONS} but no longer included (delete the lines):\n${stale}")
endif()
if(allowed_count GREATER max_exceptions)
  string(APPEND message "${EXCEPTIONS} holds ${allowed_count} entries, more than the ${max_exceptions} allowed\n")
endif()
if(message)
  message(FATAL_ERROR "${message}")
endif()
