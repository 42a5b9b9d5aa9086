# Warnings, warnings-as-errors and sanitizers for one target. Every target of the project calls it
# (engine, game, generator, test suites, benchmarks), so a sanitizer build instruments all of them.
function(skarn_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wsuggest-override -Wno-unused-parameter)
  if(SKARN_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(SKARN_SANITIZERS)
    # Any undefined-behaviour report stops the program, so it fails the test that triggered it.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                           -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Called once at the end of the top-level list: fails the configure when a program or library of
# the project was made without skarn_set_warnings (it would miss -Werror and the sanitizers).
function(skarn_check_warnings_everywhere)
  set(folders ${CMAKE_SOURCE_DIR})
  set(missing)
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(type MATCHES "EXECUTABLE|LIBRARY" AND NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT "-Wall" IN_LIST options)
        list(APPEND missing ${target})
      endif()
    endforeach()
  endwhile()
  if(missing)
    message(FATAL_ERROR "Targets made without skarn_set_warnings: ${missing}")
  endif()
endfunction()
