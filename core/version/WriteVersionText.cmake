# Writes OUTPUT with the release RELEASE and the commit of SOURCE_DIR; an unchanged text leaves
# the file, and what it builds, alone. A build that cannot read its commit names itself
# "unknown" and says so every time, with the reason, so a technician can mend it (a copy of the
# source without .git, git missing, a checkout whose owner git refuses) before the shop runs a
# build nobody can name.
set(build unknown)
find_program(git_program git)
if(NOT EXISTS ${SOURCE_DIR}/.git)
  set(problem "${SOURCE_DIR} is no git checkout (a copy without .git)")
elseif(NOT git_program)
  set(problem "git is not installed")
else()
  # Tags are left out: the release number is the project's own, the commit says the rest.
  execute_process(COMMAND ${git_program} describe --always --dirty --exclude=*
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE problem ERROR_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(NOT failed AND described)
    set(build ${described})
    set(problem "")
  elseif(NOT problem)
    set(problem "git describe ended with ${failed}")
  endif()
endif()
if(problem)
  message(WARNING "The commit of this build cannot be read, so its version will say "
    "\"${RELEASE}+unknown\": ${problem}\n"
    "Build from a git checkout, with git installed (see README.md, Upgrading).")
endif()
set(text "// Written by WriteVersionText.cmake at each build.\n#include \"Version.h\"\n\n\
QString verdanRelease()\n{\n    return QStringLiteral(\"${RELEASE}\");\n}\n\n\
QString verdanBuild()\n{\n    return QStringLiteral(\"${build}\");\n}\n")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
