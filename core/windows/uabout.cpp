/*
 * A fixed About dialog. The caption passed in becomes a larger bold title, a label shows the
 * maker's site and a read-only box lists the revisions. The dialog filters its own link label's
 * events: hovering colours the label blue, leaving restores it, and a mouse release opens the site
 * in the desktop's default handler. Label2, Label6 and Memo1 are created in the initialiser list
 * and reparented when the layout takes them.
 */
#include "uabout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString makerSite = QStringLiteral("https://verdan.example/");

QString revisions()
{
    return QStringLiteral("Daftar Revisi:\n1.0.0\n"
                          "- Rilis pertama: kasir, pembelian, stok, laporan, sinkronisasi "
                          "cabang dan hak akses per level user.\n");
}

} // namespace

TFAbout::TFAbout(const QString &mainCaption, QWidget *parent)
    : QDialog(parent), Label2(new QLabel(mainCaption)), Label6(new QLabel(makerSite)),
      Memo1(new QPlainTextEdit(revisions()))
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About"));
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont title = Label2->font();
    // The title is six points larger than the label's default font.
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label2->setFont(title);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->installEventFilter(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Aplikasi")));
    layout->addWidget(Label2);
    layout->addWidget(new QLabel(QStringLiteral("Hak cipta dilindungi undang-undang.")));
    layout->addWidget(new QLabel(QStringLiteral("Tim Pengembang Verdan")));
    layout->addWidget(Label6);
    layout->addWidget(Memo1, 1);
    resize(460, 380);
}

void TFAbout::Label6Click()
{
    QDesktopServices::openUrl(QUrl(makerSite));
}

bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label6) {
        switch (event->type()) {
        case QEvent::Enter:
            Label6->setStyleSheet(QStringLiteral("color: blue;"));
            break;
        case QEvent::Leave:
            Label6->setStyleSheet({});
            break;
        case QEvent::MouseButtonRelease:
            Label6Click();
            // The release is consumed, so the label does no further handling of it.
            return true;
        default:
            break;
        }
    }
    // Events of other objects, and the label's other events, go on to QDialog.
    return QDialog::eventFilter(watched, event);
}
