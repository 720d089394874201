#pragma once

struct PcSettings;
class MainState;

// What the backup and restore buttons and the closing main window do, with their dialogs.
// Each works on the database the settings name and reports through dialogs().

// "Backup": under "mysql", dumps the database into a file the user names (".sql" is
// appended) and says so only once the dump is complete; other protocols do nothing.
void backupToChosenFile(const PcSettings &settings);

// "Restore": under "mysql", after a confirmation, replaces the database with a dump file
// the user picks; a failed load leaves it as it was. Other protocols do nothing.
void restoreFromChosenFile(const PcSettings &settings);

// On closing the program: with the database connected and the backup folder present,
// dumps (or, under "sqlite-3", copies) the database into that folder with a time stamp.
// A failure is shown as a warning; nothing is shown on success.
void backupOnExit(MainState &state);
