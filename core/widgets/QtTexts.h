#pragma once

class QApplication;

// Qt's own texts in the dialogs and menus the program shows (print dialog, printer
// properties, file dialog, a text field's right-click menu) in Indonesian, whatever the
// language of the PC. Called once, before any window is made.
void showQtTextsInIndonesian(QApplication &app);
