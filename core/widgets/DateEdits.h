#pragma once

class QApplication;

// Every date edit of the application shows its date as the interface writes days
// (DayFormat, Indonesian month names, four-digit year), with the time it shows, whatever
// the language of the PC.
void showDatesInIndonesian(QApplication &app);
