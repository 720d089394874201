#pragma once

#include "TransferNote.h"

class QWidget;

// The shop's lines, the user printing now and the note options of this station.
NoteShop stationNoteShop();

// Prints the saved transfer by the station's printer kind: "Inkjet" the note template
// (previewed unless printing without preview), "Dot Matrix" and "Thermal" the text note in
// the given style. Returns the text lines printed, empty for a template or another kind.
QStringList printTransferNote(qint64 number, const NoteStyle &style, QWidget *parent);

// Prints text lines by the station's printer kind ("Dot Matrix" with five blank lines).
void printTextNote(const QStringList &lines);

// The delivery note of a saved transfer, only for "Inkjet": the delivery-note template fed
// with the transfer's header and lines.
void printDeliveryNote(qint64 number, QWidget *parent);

// The transfer's note template data, for printing or designing.
ReportData transferNoteData(qint64 number);

inline const QString TransferNoteTemplate = QStringLiteral("FakturPindah");
inline const QString TransferDeliveryNoteTemplate = QStringLiteral("SuratJalan");
inline const QString DeliveryDesignTemplate = QStringLiteral("SuratPindah");
