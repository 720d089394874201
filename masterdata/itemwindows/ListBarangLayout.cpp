/*
 * Builds TFListBarang's widgets into a two-tab window. The search tab holds the search row, the
 * item grid, the OK and exit buttons around a read-only name memo, and a hideable picture column.
 * The scanner tab holds a text area, the two separator edits and its own OK button. Each widget
 * member is passed through named() before it is placed, and named() hands the same pointer back,
 * which the chained calls rely on. Only layout is set here; the constructor connects the handlers
 * after buildLayout returns.
 */
#include "NamedWidgets.h"
#include "SqlGridModel.h"
#include "ulistbarang.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

void TFListBarang::buildLayout()
{
    named(PageControl1, "PageControl1");
    PageControl1->addTab(buildSearchTab(), QStringLiteral("Pencarian Barang"));
    PageControl1->addTab(buildScannerTab(), QStringLiteral("Inventory Scanner"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    // Enter belongs to the grid and the edits, never to a default button.
    for (QPushButton *b : {BitBtn1, BitBtn2, Button1, BitBtn3})
        b->setAutoDefault(false);
    resize(900, 500);
}

QWidget *TFListBarang::buildSearchTab()
{
    // The choices' order must match ListSearchColumns, which search() indexes with the combo's
    // current index, so a new choice needs its column at the same place there.
    named(cbCari, "cbCari")
        ->addItems({QStringLiteral("Nama Barang"), QStringLiteral("Kode Barang"),
                    QStringLiteral("Kategori"), QStringLiteral("Keterangan")});
    named(Edit1, "Edit1");
    named(CheckBox1, "CheckBox1");
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Pencarian Berdasarkan")));
    search->addWidget(cbCari);
    search->addWidget(new QLabel(QStringLiteral("Kata Cari")));
    search->addWidget(Edit1, 1);
    search->addWidget(CheckBox1);

    // The tick column is added before the grid takes the model, so the view has it from the start;
    // the dialog toggles ticks on clicks in column 0.
    m_model->addCheckColumn(QStringLiteral("kodebrg"));
    named(DBGrid1, "DBGrid1")->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // No edit triggers, so a double click reaches DBGrid1DblClick and accepts the row instead of
    // opening an editor.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    named(BitBtn1, "BitBtn1");
    named(BitBtn2, "BitBtn2");
    named(Memo1, "Memo1")->setReadOnly(true);
    Memo1->setMaximumHeight(50);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(BitBtn1);
    bottom->addWidget(Memo1, 1);
    bottom->addWidget(BitBtn2);

    // Hidden until DataSource1DataChange finds a picture name on the current row; Button1 hides it
    // again.
    named(Image1, "Image1")->hide();
    Image1->setScaledContents(true);
    Image1->setFixedWidth(240);
    named(Button1, "Button1");
    auto *picture = new QVBoxLayout;
    picture->addWidget(Image1, 1);
    picture->addWidget(Button1);

    auto *list = new QVBoxLayout;
    list->addLayout(search);
    list->addWidget(DBGrid1, 1);
    list->addLayout(bottom);
    auto *tab = new QWidget;
    auto *row = new QHBoxLayout(tab);
    row->addLayout(list, 1);
    row->addLayout(picture);
    return tab;
}

QWidget *TFListBarang::buildScannerTab()
{
    named(Memo2, "Memo2");
    named(Etab, "Etab");
    named(Eenter, "Eenter");
    named(BitBtn3, "BitBtn3");
    auto *separators = new QHBoxLayout;
    separators->addWidget(new QLabel(QStringLiteral("Tab")));
    separators->addWidget(Etab);
    separators->addWidget(new QLabel(QStringLiteral("Enter")));
    separators->addWidget(Eenter);
    separators->addWidget(BitBtn3);
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(Memo2, 1);
    layout->addLayout(separators);
    return tab;
}
