# Runs SCRIPT (WriteVersionText.cmake) in folders under WORK as two builds in a row of the same
# tree do: where the commit cannot be read, both say that the version will be "unknown" and
# why, and still write it; where it can, neither says a word. GIT is git where the machine has
# it, for a checkout.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty ${WORK}/nogit ${WORK}/copy ${WORK}/broken ${WORK}/checkout)
file(WRITE ${WORK}/nogit/.git "gitdir: ${WORK}/nogit/repository\n")
file(WRITE ${WORK}/broken/.git "gitdir: ${WORK}/broken/nothing-here\n")

set(failures "")
# NAME runs the script on the tree SOURCE with PATH set to PATH_TO; it must say REASON (empty:
# say nothing) and name the build BUILD (a regular expression).
function(check name source path_to reason build)
  foreach(run first second)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env PATH=${path_to}
        ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DRELEASE=1.0.0 -DOUTPUT=${WORK}/${name}.cpp
        -P ${SCRIPT}
      RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE said)
    set(said "${out}${said}")
    string(REGEX REPLACE "\n *" " " said "${said}")
    file(READ ${WORK}/${name}.cpp text)
    if(failed)
      list(APPEND failures "${name}, ${run} build: the script failed: ${said}")
    elseif(reason STREQUAL "" AND NOT said STREQUAL "")
      list(APPEND failures "${name}, ${run} build: said: ${said}")
    elseif(NOT reason STREQUAL ""
        AND NOT said MATCHES "version will say \"1\\.0\\.0\\+unknown\": ${reason}")
      list(APPEND failures "${name}, ${run} build: did not say the version and ${reason}: ${said}")
    elseif(NOT text MATCHES "QStringLiteral\\(\"${build}\"\\)")
      list(APPEND failures "${name}, ${run} build: not named ${build}: ${text}")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check(nogit ${WORK}/nogit ${WORK}/empty "git is not installed" unknown)
check(copy ${WORK}/copy ${WORK}/empty "[^ ]*/copy is no git checkout" unknown)
if(GIT)
  cmake_path(GET GIT PARENT_PATH git_folder)
  check(broken ${WORK}/broken ${git_folder} "fatal: not a git repository" unknown)
  execute_process(COMMAND ${GIT} -c init.defaultBranch=main init -q
    WORKING_DIRECTORY ${WORK}/checkout)
  execute_process(COMMAND ${GIT} -c user.name=Verdan -c user.email=verdan@localhost
    commit -q --allow-empty -m first WORKING_DIRECTORY ${WORK}/checkout)
  check(checkout ${WORK}/checkout ${git_folder} "" "[0-9a-f]+")
endif()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
