# Fails when a source file includes a folder above its own: the engine never
# sees the game, game/core sees only the engine, and the game's subsystems
# never reach up into game/flow (the menus, pages and the level's lifecycle).
# Run as: cmake -DROOT=<source dir> -P CheckIncludes.cmake

set(rules
  "platform|game/|app/"
  "game/core|game/(flow|combat|waves|bases|presentation|economy|services)/|app/"
  "game/combat|game/flow/|app/"
  "game/waves|game/flow/|app/"
  "game/bases|game/flow/|app/"
  "game/presentation|game/flow/|app/"
  "game/economy|game/flow/|app/"
  "game/services|game/flow/|app/")

set(found "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" forbidden)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(APPEND found "  ${shown}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "Includes pointing up the layers:\n${found}")
endif()
