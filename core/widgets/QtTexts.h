#pragma once

class QCoreApplication;

// Qt's own texts in the dialogs and menus the program shows (print dialog, printer
// properties, file dialog, the right-click menus of text fields and scroll bars, a window's
// menu in the panel), in the command line's help and errors and in the reasons its messages
// quote (database, network, XML, a tool that would not start) in Indonesian, whatever the
// language of the PC. Called once, before any window is made.
void showQtTextsInIndonesian(QCoreApplication &app);
