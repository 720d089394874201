/*
 * Builds the price-check window: a centred entry edit above five bold framed labels for code, name
 * and three price levels. Enter looks the trimmed text up through checkPrice on the main
 * connection. A match fills the labels and no match blanks them all. A database error shows a
 * message and leaves the labels and the typed text as they were.
 */
#include "ulistharga.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "EntryKeys.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PriceCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A bold, centred, framed label whose minimum height is twice its point size, so the 24-point
// level panels stay at least 48 pixels tall.
QLabel *resultPanel(const char *name, int pointSize)
{
    auto *panel = named(new QLabel, name);
    QFont font = panel->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    panel->setFont(font);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setMinimumHeight(pointSize * 2);
    return panel;
}

} // namespace

TFCekHarga::TFCekHarga(QWidget *parent)
    : QWidget(parent), Edit1(named(new QLineEdit, "Edit1")), Panel3(resultPanel("Panel3", 16)),
      Panel4(resultPanel("Panel4", 20)), levels{resultPanel("Panel5", 24),
                                                resultPanel("Panel6", 24),
                                                resultPanel("Panel7", 24)}
{
    setObjectName(u"FCekHarga"_qs);
    setWindowTitle(u"CEK HARGA"_qs);
    Edit1->setAlignment(Qt::AlignCenter);
    QFont font = Edit1->font();
    font.setPointSize(16);
    Edit1->setFont(font);

    auto *box = new QVBoxLayout(this);
    QLabel *heading = resultPanel("Panel1", 18);
    heading->setText(u"MODUL CEK HARGA"_qs);
    box->addWidget(heading);
    box->addWidget(Edit1);
    for (QLabel *panel : {Panel3, Panel4, levels[0], levels[1], levels[2]})
        box->addWidget(panel);
    resize(640, 420);
    (new EnterOrder(this, {Edit1}))->onEnter(Edit1, [this] { Edit1KeyDown(); });
    closeOnEscape(this);
}

void TFCekHarga::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus returns to the edit each time the window is shown, so a scanner can type into it
    // without a click.
    Edit1->setFocus();
}

void TFCekHarga::Edit1KeyDown()
{
    std::optional<PriceCheckResult> found;
    try {
        found = checkPrice(mainState().CN1, Edit1->text().trimmed());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    Panel3->setText(found ? found->code : QString());
    Panel4->setText(found ? found->name : QString());
    for (int i = 0; i < 3; ++i)
        levels[i]->setText(found ? found->levels[i] : QString());
    // The edit is emptied and refocused after each lookup, so the next scan starts on an empty
    // field.
    Edit1->clear();
    Edit1->setFocus();
}
