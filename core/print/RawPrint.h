#pragma once

#include <QString>

// Sends text to the printer at printerIndex of the system list as one raw job titled
// jobTitle: its UTF-8 bytes reach the printer unchanged, with nothing added. Returns
// once CUPS has the job; throws PrintError when the printer or the job fails.
void printRaw(int printerIndex, const QString &jobTitle, const QString &text);
