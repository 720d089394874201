/*
 * The opening-balance tab. A grid lists one day's tsawal rows with a count and total footer, next
 * to a form for adding or correcting a balance. m_editedId switches the page between adding and
 * editing: Edit loads the selected row into the form and relabels the buttons to Update and Batal,
 * and leaveEditMode undoes both. Saving and deleting go through the OpeningBalances functions with
 * the main connection, then reload the day shown in Tgl1. That day is independent of the form's
 * Tanggal.
 */
#include "SawalPage.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ReportPages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SawalPage::SawalPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(openingBalanceColumns(), this))
{
    const QDate today = Clock::today();
    DBGrid1 = reportGrid("DBGrid1", m_model);
    lblJumlah = footerLabel("lblJumlah", countCaption(0));
    lblTotal = footerLabel("lblTotal", totalCaption(QStringLiteral("Total Saldo Awal = Rp "), {}));
    cbuser = named(new QComboBox, "cbuser");
    // The user can type an id, but NoInsert keeps typed text out of the list. The text is cleared
    // after filling, so no user is preselected.
    cbuser->setEditable(true);
    cbuser->setInsertPolicy(QComboBox::NoInsert);
    cbuser->addItems(userValues());
    cbuser->setCurrentText(QString());
    // The amount starts as the literal 0. The textChanged handler skips formatting for exactly
    // that text and formats any other value as thousands.
    Enilai = named(new QLineEdit(QStringLiteral("0")), "Enilai");
    Enilai->setAlignment(Qt::AlignRight);
    Tanggal = periodEdit("Tanggal", today);
    btnSimpan = button("btnSimpan", QStringLiteral("Simpan"));
    btnHapus = button("btnHapus", QStringLiteral("Hapus"));
    Tgl1 = periodEdit("Tgl1", today);
    BitBtn2 = button("BitBtn2", QStringLiteral("Edit"));

    auto *edit = new QGroupBox(QStringLiteral("Olah Data"));
    auto *fields = new QFormLayout(edit);
    fields->addRow(QStringLiteral("User ID"), cbuser);
    fields->addRow(QStringLiteral("Saldo Awal"), Enilai);
    fields->addRow(QStringLiteral("Tanggal"), Tanggal);
    fields->addRow(controlRow({btnSimpan, btnHapus}));
    auto *show = new QGroupBox(QStringLiteral("Tampil Data"));
    auto *day = new QFormLayout(show);
    day->addRow(QStringLiteral("Tanggal"), Tgl1);
    day->addRow(controlRow({BitBtn2}));
    auto *groups = new QHBoxLayout;
    groups->addWidget(edit);
    groups->addWidget(show);
    groups->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(controlRow({lblJumlah, lblTotal}));

    connect(Tgl1, &QDateEdit::dateChanged, this, &SawalPage::Tgl1Change);
    connect(Enilai, &QLineEdit::textChanged, this, [this] {
        if (Enilai->text() != u"0")
            mainState().FormatThousandsEdit(Enilai);
    });
    connect(BitBtn2, &QPushButton::clicked, this, &SawalPage::BitBtn2Click);
    connect(btnSimpan, &QPushButton::clicked, this, &SawalPage::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &SawalPage::btnHapusClick);
    // Called last, because it reads Tgl1, the labels and the grid, which must all exist.
    showDay();
}

void SawalPage::showDay()
{
    Database &db = mainState().CN1;
    const OpeningBalanceList list = openingBalanceList(db.dialect(), Tgl1->date());
    const FooterFigures footer(
        {countLine(lblJumlah), {lblTotal, QStringLiteral("Total Saldo Awal = Rp ")}});
    // The footer is cleared first, so if the query fails the old count and total are not left
    // beside an empty grid.
    footer.empty();
    if (!openView(m_model, DBGrid1, list.sql, list.binds))
        return;
    lblJumlah->setText(countCaption(m_model->rowCount()));
    // The total is a separate query. If it fails, the grid and count already loaded stay on screen
    // and only the error is shown.
    try {
        lblTotal->setText(totalCaption(QStringLiteral("Total Saldo Awal = Rp "),
                                       openingBalanceTotal(db, Tgl1->date())));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void SawalPage::Tgl1Change()
{
    showDay();
}

std::optional<qint64> SawalPage::currentId() const
{
    // row is -1 when the grid has no current index; the upper bound guards an index left from an
    // older model.
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return std::nullopt;
    return m_model->value(row, QStringLiteral("id")).toLongLong();
}

void SawalPage::BitBtn2Click()
{
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    // currentId already checked this row, so it is a valid row of the model.
    const int row = DBGrid1->currentIndex().row();
    m_editedId = id;
    cbuser->setCurrentText(m_model->text(row, QStringLiteral("userid")));
    Enilai->setText(Money::fromVariant(m_model->value(row, QStringLiteral("sawal"))).toDisplay());
    Tanggal->setDate(m_model->value(row, QStringLiteral("tgl")).toDate());
    btnSimpan->setText(QStringLiteral("Update"));
    btnHapus->setText(QStringLiteral("Batal"));
}

void SawalPage::leaveEditMode()
{
    m_editedId.reset();
    cbuser->setCurrentText(QString());
    Enilai->setText(QStringLiteral("0"));
    Tanggal->setDate(Clock::today());
    btnSimpan->setText(QStringLiteral("Simpan"));
    btnHapus->setText(QStringLiteral("Hapus"));
}

void SawalPage::btnSimpanClick()
{
    MainState &s = mainState();
    const auto checked = checkOpeningBalance(s.CN1, s.CanEditOpeningCash, cbuser->currentText(),
                                             Enilai->text(), Tanggal->date());
    if (const QString *refusal = std::get_if<QString>(&checked)) {
        dialogs().warning(*refusal);
        return;
    }
    const OpeningBalance &balance = std::get<OpeningBalance>(checked);
    // The button's own text goes into the question, so it asks to Simpan or to Update.
    if (!dialogs().confirm(QStringLiteral("Yakin %1 Data Saldo Awal dari : %2?")
                               .arg(btnSimpan->text(), balance.userId)))
        return;
    try {
        // m_editedId chooses between insert and update. An update whose row has vanished only
        // warns, and then leaves edit mode like a success.
        if (!m_editedId)
            addOpeningBalance(s.CN1, balance, Clock::now(), s.BranchCode, requestQueue());
        else if (!updateOpeningBalance(s.CN1, *m_editedId, balance, Clock::now(), s.BranchCode,
                                       requestQueue()))
            dialogs().warning(
                QStringLiteral("Data Saldo Awal ID : %1 sudah tidak ada!").arg(*m_editedId));
    } catch (const DbError &e) {
        // On a database error the page stays in edit mode with the form intact, so the user can
        // try again.
        dialogs().error(e.message());
        return;
    }
    leaveEditMode();
    showDay();
}

void SawalPage::btnHapusClick()
{
    // In edit mode this button reads Batal and only cancels: nothing is deleted while a row is
    // loaded.
    if (m_editedId) {
        leaveEditMode();
        return;
    }
    const std::optional<qint64> id = currentId();
    if (!id) {
        dialogs().warning(QStringLiteral("Data Kosong!"));
        return;
    }
    MainState &s = mainState();
    // The right is checked here by hand, because deletion does not pass through
    // checkOpeningBalance.
    if (!s.CanEditOpeningCash) {
        dialogs().warning(noOpeningBalanceRight());
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data ID : %1?").arg(*id)))
        return;
    try {
        // The false return for an already-missing row is ignored; the refresh below shows the row
        // gone either way.
        deleteOpeningBalance(s.CN1, *id, s.BranchCode, requestQueue());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    showDay();
}
