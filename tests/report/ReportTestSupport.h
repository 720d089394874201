#pragma once

#include "FileReadBack.h"
#include "PreparedReport.h"
#include "QtPrinters.h"
#include "ReportData.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

class ProgressStrip;

// A fresh working folder holding Report/ with copies of the shipped templates; the
// previous working folder comes back when it goes.
class TemplateFolder {
public:
    TemplateFolder();
    ~TemplateFolder();
    TemplateFolder(const TemplateFolder &) = delete;
    TemplateFolder &operator=(const TemplateFolder &) = delete;

    QString filePath(const QString &relative) const;
    void writeFile(const QString &relative, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A sale of the given number of lines with its header, and the shop's name lines.
ReportData saleData(int lines = 2);
// A list for the generic template: kode, nama, jumlah, total; row i has total 1000 * i.
ReportData listData(int rows);

// A window on screen with the strip where its long work shows; "Batal" is clicked, as a mouse
// does, as soon as the window's thread turns to its events.
struct WindowWithStrip {
    WindowWithStrip();
    void pressBatalSoon();

    QWidget window;
    ProgressStrip *strip;
};

// The texts of a page's cells, line by line.
QStringList pageTexts(const PreparedPage &page);
// The texts of every cell of every page, in order.
QStringList texts(const PreparedReport &prepared);
