#pragma once

#include <QtGlobal>

class Database;
class MainState;
class QWidget;

// Whether any category carries its own VAT (the receipt then shows a VAT column).
bool hasCategoryVat(Database &db);

// Prints a saved sale's receipt again from its stored rows; tells the user when no sale
// has the number or the printer fails.
void reprintSale(MainState &state, qint64 number, QWidget *parent);

// Puts the sale's outbox message back in the queue ("antrian"); false when the sale has
// none.
bool requeueReceiptMessage(Database &db, qint64 number);
