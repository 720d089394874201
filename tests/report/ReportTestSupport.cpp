/*
 * Support for report tests. It provides a temporary working folder with copies of the shipped
 * templates, sample sale and list data, a window with a progress strip whose Batal button is
 * clicked from the event loop, and helpers that flatten prepared pages into cell texts.
 */
#include "ReportTestSupport.h"

#include "ProgressStrip.h"
#include "StopBeside.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// m_previous is read before anything changes. The templates are copied into Report/ under the
// temporary folder, and that folder is then made current so relative template paths reach the
// copies.
TemplateFolder::TemplateFolder() : m_previous(QDir::currentPath())
{
    QDir root(m_dir.path());
    root.mkdir(QStringLiteral("Report"));
    const QDir shipped(QStringLiteral(VERDAN_TEMPLATE_DIR));
    for (const QString &name : shipped.entryList({QStringLiteral("*.lrf")}, QDir::Files))
        QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("Report/") + name));
    QDir::setCurrent(m_dir.path());
}

TemplateFolder::~TemplateFolder()
{
    // The destructor body runs before m_dir is destroyed, so the old working folder is current
    // again before the temporary one is removed.
    QDir::setCurrent(m_previous);
}

QString TemplateFolder::filePath(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

void TemplateFolder::writeFile(const QString &relative, const QByteArray &content) const
{
    QFile file(filePath(relative));
    // A failed ASSERT ends only this helper; the calling test keeps running but is marked failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(content);
}

ReportData saleData(int lines)
{
    ReportData data;
    data.setVariable(QStringLiteral("perusahaan"), QStringLiteral("Toko Sinar Jaya"));
    data.setVariable(QStringLiteral("info1"), QStringLiteral("Jl. Merdeka 10, Bandung"));
    data.setVariable(QStringLiteral("info2"), QStringLiteral("Telp 022-123456"));
    RowSource header;
    header.columns = QStringList{"nojual",      "tgljual", "idmember",   "namamember", "alamat",
                                 "kota",        "telp",    "userid",     "nilaijual",  "diskon",
                                 "nilaiongkir", "total",   "nilaibayar", "sisa",       "tempo"};
    // Amounts as MySQL hands them (decimal text) and as SQLite does (doubles).
    header.rows << QVariantList{qlonglong(1042),
                                QDate(2025, 3, 5),
                                "M-007",
                                "Budi Santoso",
                                "Jl. Asia Afrika 5",
                                "Bandung",
                                "0812-555",
                                "kasir1",
                                "62500.0000",
                                2500.0,
                                0.0,
                                "60000.0000",
                                100000.0,
                                40000.0,
                                QString()}; // paid in full: no terms
    data.addSource(QStringLiteral("tjual_m"), header);

    RowSource detail;
    detail.columns = QStringList{"kodebrg",   "namabrg",   "jumlah", "satuan",
                                 "hargajual", "totaldisc", "total",  "keterangan"};
    const QVariantList items[] = {
        {"BRG-001", "Sabun Mandi Wangi", "2.0000", "PCS", "12500.0000", "0", "25000.0000", ""},
        {"BRG-002", "Beras Pandan 5 kg", 1.5, "KRG", 25000.0, 0.0, 37500.0, "titip"},
    };
    // Rows alternate between the two items, and from the third row on the name is replaced.
    // saleData(3) therefore names its rows Sabun Mandi Wangi, Beras Pandan 5 kg and Barang ke-3.
    for (int i = 0; i < lines; ++i) {
        QVariantList row = items[i % 2];
        if (i >= 2)
            row[1] = QStringLiteral("Barang ke-%1").arg(i + 1);
        detail.rows << row;
    }
    data.addSource(QStringLiteral("tjual_d"), detail);
    return data;
}

ReportData listData(int rows)
{
    ReportData data;
    data.setVariable(QStringLiteral("perusahaan"), QStringLiteral("Toko Sinar Jaya"));
    data.setVariable(QStringLiteral("judul"), QStringLiteral("Daftar Barang"));
    data.setPeriod(QDate(2025, 3, 1), QDate(2025, 3, 31));
    RowSource list;
    list.columns = QStringList{"kode", "nama", "jumlah", "total"};
    for (int i = 1; i <= rows; ++i) {
        // Codes are zero-padded to four digits, so row 12 is K0012, Barang nomor 12, jumlah 12,
        // total 12000.
        list.rows << QVariantList{QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("Barang nomor %1").arg(i), i, qlonglong(1000) * i};
    }
    data.addSource(QStringLiteral("data"), list);
    return data;
}

// The strip is created as a child of window, so the window owns it and deletes it.
WindowWithStrip::WindowWithStrip() : strip(new ProgressStrip(&window))
{
    window.resize(400, 100);
    window.show();
}

void WindowWithStrip::pressBatalSoon()
{
    QPushButton *batal = strip->findChild<QPushButton *>(u"BtnBatalProses"_qs);
    // A zero timeout queues the click for the next event-loop pass. With batal as context, the
    // call is dropped if the button is destroyed first.
    QTimer::singleShot(0, batal, [batal] { clickThroughWindow(batal); });
}

QStringList pageTexts(const PreparedPage &page)
{
    QStringList texts;
    // Texts come in line order, then cell order; texts() joins the pages in page order.
    for (const PreparedLine &line : page.lines) {
        for (const PreparedCell &cell : line.cells)
            texts << cell.text;
    }
    return texts;
}

QStringList texts(const PreparedReport &prepared)
{
    QStringList result;
    for (const PreparedPage &page : prepared.pages)
        result << pageTexts(page);
    return result;
}
