#include "PdfJob.h"

#include <QFile>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>

namespace {

// Where Qt's print dialog keeps its CUPS choices (pages per sheet, odd or even pages, banners,
// priority) as name, value pairs.
constexpr auto DialogCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The options of one job, freed with it.
class JobOptions {
public:
    JobOptions() = default;
    ~JobOptions() { cupsFreeOptions(m_count, m_options); }
    JobOptions(const JobOptions &) = delete;
    JobOptions &operator=(const JobOptions &) = delete;

    // A later value of the same name replaces the earlier.
    void add(const QByteArray &name, const QByteArray &value)
    {
        m_count = cupsAddOption(name.constData(), value.constData(), m_count, &m_options);
    }
    int count() const { return m_count; }
    cups_option_t *options() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t *m_options = nullptr;
};

const char *sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexAuto:
        break;
    }
    return nullptr; // the printer's own default
}

} // namespace

QString printPdfFile(const QPrinter &printer, const QPageSize &paper, const QString &path)
{
    // CUPS takes the queue's name without the instance Qt names it with.
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toUtf8();
    JobOptions options;
    options.add("media", paper.key().toUtf8());
    if (printer.copyCount() > 1) {
        options.add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.add("Collate", "True");
    }
    if (const char *sides = sidesOf(printer.duplex()))
        options.add("sides", sides);
    const QStringList chosen = printer.printEngine()->property(DialogCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.add(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
    if (cupsPrintFile(queue.constData(), QFile::encodeName(path).constData(),
                      printer.docName().toUtf8().constData(), options.count(), options.options())
        != 0)
        return {};
    return QStringLiteral("sistem cetak (CUPS) menolak: %1")
        .arg(QString::fromUtf8(cupsLastErrorString()));
}
