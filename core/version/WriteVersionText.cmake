# Writes OUTPUT with the release RELEASE and the commit of SOURCE_DIR ("unknown" for a tree
# without git, e.g. a tarball); an unchanged text leaves the file, and what it builds, alone.
set(build unknown)
if(EXISTS ${SOURCE_DIR}/.git)
  # Tags are left out: the release number is the project's own, the commit says the rest.
  execute_process(COMMAND git describe --always --dirty --exclude=*
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND described)
    set(build ${described})
  endif()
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
