/*
 * Wraps the CUPS destination list: fetched when constructed, freed when destroyed, and indexed in
 * the order CUPS gives.
 */
#include "PrinterList.h"

#include "PrintError.h"

PrinterList::PrinterList()
{
    m_count = cupsGetDests(&m_dests);
}

PrinterList::~PrinterList()
{
    cupsFreeDests(m_count, m_dests);
}

QStringList PrinterList::names() const
{
    QStringList names;
    for (int i = 0; i < m_count; ++i)
        names.append(printerName(m_dests[i]));
    return names;
}

// An empty list and an out-of-range index throw different messages, the latter naming the index.
const cups_dest_t &PrinterList::at(int index) const
{
    if (m_count == 0)
        throw PrintError(u"Tidak ada printer yang terpasang di komputer ini."_qs);
    if (index < 0 || index >= m_count)
        throw PrintError(u"Printer yang dipilih (nomor %1) tidak ada lagi di daftar printer. "
                         "Pilih ulang printer di menu Option."_qs.arg(index));
    return m_dests[index];
}

QStringList systemPrinterNames()
{
    return PrinterList().names();
}

// A destination with an instance is named "name/instance", as Qt names it.
QString printerName(const cups_dest_t &dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}
