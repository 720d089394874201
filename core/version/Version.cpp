/*
 * Joins the release and the build with '+' into one version word.
 */
#include "Version.h"

QString verdanVersion()
{
    return verdanRelease() + u'+' + verdanBuild();
}
