# The include rules between the source folders, checked over the sources:
#   src/frame and src/view include nothing from src/tools;
#   src/view includes nothing from src/frame;
#   the engine folders include no wxWidgets header, nothing from the window's
#   folders, and from the other engine folders only those they build on
#   (KLX_DEPS in src/CMakeLists.txt, with what those build on).
# Run as: cmake -DROOT=<folder holding src/> -P CheckLayerIncludes.cmake
# Lists every include that breaks a rule and fails when there is one.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayerIncludes: ROOT is not set")
endif()

set(engine_folders model numlib solver commands sections mesh sizing calc workflow io)
set(window_folders view frame tools app)

# engine folder -> the other engine folders it may include from; no two may
# include each other. The profile solver takes from the model only how often
# to look for Escape, the mesh sizing writes the mesher's input and stops at
# the model's cancel watch, the calculation sees them all, and the
# document's workflow around it (questions, output lines, redraws) sits on it.
set(below_model)
set(below_numlib)
set(below_solver model)
set(below_commands model)
set(below_sections model commands)
set(below_mesh model)
set(below_sizing model mesh)
set(below_calc model numlib solver commands sections mesh sizing)
set(below_workflow model numlib solver commands sections mesh sizing calc)
set(below_io model commands sections)

# folder -> the include prefixes it must not use
set(forbidden_frame "tools/")
set(forbidden_view "tools/" "frame/")
foreach(folder IN LISTS engine_folders)
  set(forbidden_${folder} "wx/")
  foreach(other IN LISTS engine_folders window_folders)
    if(NOT other STREQUAL folder AND NOT other IN_LIST below_${folder})
      list(APPEND forbidden_${folder} "${other}/")
    endif()
  endforeach()
endforeach()

set(broken "")
foreach(folder frame view ${engine_folders})
  file(GLOB sources "${ROOT}/src/${folder}/*.h" "${ROOT}/src/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      # "../tools/x.h" names the same folder as "tools/x.h".
      string(REGEX REPLACE "^(\\.\\./)+" "" header "${header}")
      foreach(prefix IN LISTS forbidden_${folder})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          list(APPEND broken "${shown} includes ${header}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " listed)
  message(FATAL_ERROR "include rule broken:\n  ${listed}")
endif()
message(STATUS "include rules kept")
