#pragma once

#include <QString>

// The release number of the project, e.g. "1.0.0".
QString verdanRelease();
// The commit the program was built from, e.g. "6a10750", "-dirty" added when the tree had
// changes; "unknown" when it was built without git.
QString verdanBuild();
// The release and the build as one word, e.g. "1.0.0+6a10750": the caption, the About box,
// --version and the host id written into each document all show this.
QString verdanVersion();
