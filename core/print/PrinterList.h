#pragma once

#include <QString>
#include <QStringList>

#include <cups/cups.h>

// The system's printers, read afresh from CUPS in its order ("name" or "name/instance",
// as Qt names them too), so one index means the same printer for raw and drawn jobs.
class PrinterList {
public:
    PrinterList();
    ~PrinterList();
    PrinterList(const PrinterList &) = delete;
    PrinterList &operator=(const PrinterList &) = delete;

    QStringList names() const;
    // The printer at index; throws PrintError when the list has no such place.
    const cups_dest_t &at(int index) const;

private:
    cups_dest_t *m_dests = nullptr;
    int m_count = 0;
};

// The names of the system's printers, in the order a printer index counts.
QStringList systemPrinterNames();
QString printerName(const cups_dest_t &dest);
