# Turns the engine's target graph into include rules and checks every build against them: a
# service may include its own headers and those of the services it links, nothing else. The game's
# configuration records (game/data) sit below its controllers and build on the engine only; no
# game folder includes the program (app/) or the development code (dev/).

# Every engine service reachable from a service's link libraries.
function(heatrun_engine_services_below service out)
  set(found "")
  set(pending ${service})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(libs heatrun_engine_${current} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^heatrun_engine_(.+)$" AND NOT CMAKE_MATCH_1 IN_LIST found)
        list(APPEND found ${CMAKE_MATCH_1})
        list(APPEND pending ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(heatrun_check_include_layers)
  set(rules "set(HEATRUN_LAYER_FOLDERS)\n")
  set(all_engine "")
  foreach(service IN LISTS HEATRUN_ENGINE_SERVICES)
    heatrun_engine_services_below(${service} below)
    list(TRANSFORM below PREPEND "engine/")
    string(APPEND rules "list(APPEND HEATRUN_LAYER_FOLDERS engine/${service})\n")
    string(APPEND rules "set(HEATRUN_LAYER_ALLOWS_engine_${service} engine/${service} ${below})\n")
    list(APPEND all_engine engine/${service})
  endforeach()
  string(APPEND rules "list(APPEND HEATRUN_LAYER_FOLDERS game/data)\n")
  string(APPEND rules "set(HEATRUN_LAYER_ALLOWS_game_data game/data engine ${all_engine})\n")
  # The rest of the game builds on the engine and on itself, never on the program or development code.
  file(GLOB game_entries RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/game/*)
  set(game_folders game)
  foreach(entry IN LISTS game_entries)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${entry})
      list(APPEND game_folders ${entry})
    endif()
  endforeach()
  string(APPEND rules "list(APPEND HEATRUN_LAYER_FOLDERS game)\n")
  string(APPEND rules "set(HEATRUN_LAYER_ALLOWS_game ${game_folders} engine ${all_engine})\n")

  set(rules_file ${CMAKE_BINARY_DIR}/IncludeLayerRules.cmake)
  file(WRITE ${rules_file} "${rules}")
  set(checked "")
  foreach(folder IN LISTS all_engine ITEMS game)
    file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${folder}/*.h ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND checked ${folder_files})
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/IncludeLayers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DRULES=${rules_file} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake
    DEPENDS ${checked} ${rules_file} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake
    COMMENT "Checking includes against the engine's layers")
  add_custom_target(heatrun_include_layers ALL DEPENDS ${stamp})
  add_dependencies(heatrun_engine_math heatrun_include_layers)
endfunction()
