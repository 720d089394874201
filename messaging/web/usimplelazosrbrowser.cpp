/*
 * Builds the messaging browser window and takes its downloads from request to file. The
 * constructor puts the address bar above the view, gives the view a MessagingPage and listens to
 * the shared profile's downloadRequested. The first show loads the address. "Save image as..."
 * records the chosen file under the image address and starts a page download. downloadRequested
 * picks that download up, points it at a .part file beside the target and accepts it.
 * finishDownload then either moves the part over the target or removes it, and reports the result.
 */
#include "usimplelazosrbrowser.h"

#include "Clock.h"
#include "DialogService.h"
#include "DownloadedFile.h"
#include "MessagingPage.h"
#include "NamedWidgets.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

const QString ReadyTitle = QStringLiteral("Pesan WA");

// A file name of the date and time digits, in the user's pictures folder.
QString proposedFile(const QString &suffix)
{
    // Day, month, year, hours, minutes and seconds run together with no separators, so two
    // proposals made in the same second get the same name.
    const QString digits = Clock::now().toString(QStringLiteral("ddMMyyyyhhmmss"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
        .filePath(digits + u'.' + suffix);
}

} // namespace

const QString TFwa1::ClientAddress = QStringLiteral("https://web.whatsapp.com/");

TFwa1::TFwa1(QWidget *parent)
    : QWidget(parent), NavControlPnl(named(new QWidget, "NavControlPnl")),
      ComboBox1(named(new QComboBox, "ComboBox1")), GoBtn(button("GoBtn", QStringLiteral("Go"))),
      SnapshotBtn(button("SnapshotBtn", QStringLiteral("Snapshot"))),
      chrmosr(named(new QWebEngineView, "chrmosr"))
{
    setObjectName(QStringLiteral("Fwa1"));
    setWindowTitle(QStringLiteral("Simple OSR Browser - Initializing browser. Please wait..."));
    setAttribute(Qt::WA_DeleteOnClose);
    // The page is parented to the view and goes with it. page() casts on the assumption that the
    // view's page is always this MessagingPage.
    chrmosr->setPage(new MessagingPage(chrmosr));
    // With CustomContextMenu the view emits customContextMenuRequested instead of showing its own
    // menu, which lets showContextMenu add the image entry.
    chrmosr->setContextMenuPolicy(Qt::CustomContextMenu);

    ComboBox1->setEditable(true);
    // NoInsert means a typed address is loaded but never added to the list, so the list holds only
    // ClientAddress.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItem(ClientAddress);
    ComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SnapshotBtn->setToolTip(QStringLiteral("Take snapshot"));
    auto *bar = new QHBoxLayout(NavControlPnl);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(ComboBox1, 1);
    bar->addWidget(GoBtn);
    bar->addWidget(SnapshotBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NavControlPnl);
    layout->addWidget(chrmosr, 1);

    connect(GoBtn, &QPushButton::clicked, this, &TFwa1::GoBtnClick);
    connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, &TFwa1::GoBtnClick);
    connect(SnapshotBtn, &QPushButton::clicked, this, &TFwa1::SnapshotBtnClick);
    connect(chrmosr, &QWidget::customContextMenuRequested, this, &TFwa1::showContextMenu);
    // Keeps the bar on the page's current address when the user navigates inside the page.
    connect(chrmosr, &QWebEngineView::urlChanged, this,
            [this](const QUrl &url) { ComboBox1->setEditText(url.toString()); });
    // The loadFinished flag is ignored, so the title becomes ReadyTitle after a failed load as
    // well.
    connect(chrmosr, &QWebEngineView::loadFinished, this, [this] { setWindowTitle(ReadyTitle); });
    // Every messaging window shares this profile, so each window hears every window's downloads;
    // downloadRequested keeps only those of its own page.
    connect(messagingProfile(), &QWebEngineProfile::downloadRequested, this,
            &TFwa1::downloadRequested);
}

MessagingPage *TFwa1::page() const
{
    return static_cast<MessagingPage *>(chrmosr->page());
}

void TFwa1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The address is loaded on the first show only, so hiding and showing the window again does
    // not reload the page.
    if (!m_started) {
        m_started = true;
        GoBtnClick();
    }
}

void TFwa1::GoBtnClick()
{
    // fromUserInput also accepts text without a scheme and makes a URL of it.
    chrmosr->load(QUrl::fromUserInput(ComboBox1->currentText().trimmed()));
}

void TFwa1::SnapshotBtnClick()
{
    const QString file =
        dialogs().saveFileName(QStringLiteral("Save snapshot"), proposedFile(u"jpg"_qs),
                               QStringLiteral("jpg files (*.jpg)"), QStringLiteral("jpg"));
    if (file.isEmpty())
        return;
    // Made whole in memory first: a failed encoding must not reach the file.
    QByteArray jpeg;
    QBuffer encoded(&jpeg);
    encoded.open(QIODevice::WriteOnly);
    // grab renders the view as it shows now. When JPG encoding fails, the message is set and no
    // file is written. An empty result from writeWholeFile counts as success.
    const QString failure = chrmosr->grab().toImage().save(&encoded, "JPG")
                                ? writeWholeFile(file, jpeg)
                                : QStringLiteral("gambar tidak dapat dibuat sebagai JPG");
    if (!failure.isEmpty())
        dialogs().error(
            QStringLiteral("Snapshot tidak dapat disimpan ke %1.\n%2").arg(file, failure));
}

void TFwa1::showContextMenu(const QPoint &position)
{
    QMenu *menu = chrmosr->createStandardContextMenu();
    // popup does not block and nothing else owns the menu, so it deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QWebEngineContextMenuRequest *request = chrmosr->lastContextMenuRequest();
    // lastContextMenuRequest can be null. The extra entry is added only when the click was on an
    // image, and the lambda keeps its own copy of the image address.
    if (request && request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage) {
        QAction *save = menu->addAction(QStringLiteral("Save image as..."));
        save->setObjectName(QStringLiteral("SaveImageAs"));
        connect(save, &QAction::triggered, this,
                [this, image = request->mediaUrl()] { SaveImageAs(image); });
    }
    menu->popup(chrmosr->mapToGlobal(position));
}

void TFwa1::SaveImageAs(const QUrl &image)
{
    // The proposed suffix comes from the address path: a path ending in photo.jpg proposes jpg,
    // and a path with no dot proposes png.
    QString suffix = QFileInfo(image.path()).suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    const QString file = dialogs().saveFileName(
        QStringLiteral("Save image as..."), proposedFile(suffix),
        QStringLiteral("Gambar (*.png *.jpg *.jpeg *.gif *.bmp *.webp);;Semua file (*)"));
    if (file.isEmpty())
        return;
    // Keyed by image address so downloadRequested uses the name chosen here instead of asking
    // again. A second request for the same image before its download arrives replaces the first
    // target.
    m_imageTargets.insert(image, file);
    // The download runs in the page's own session. The name given here is replaced with the part
    // name in downloadRequested.
    chrmosr->page()->download(image, QFileInfo(file).fileName());
}

void TFwa1::downloadRequested(QWebEngineDownloadRequest *download)
{
    // Another window's page raised this download through the shared profile, so it is left alone.
    if (download->page() != chrmosr->page())
        return;
    // take removes the entry, so a later download of the same address asks for a file again.
    QString target = m_imageTargets.take(download->url());
    if (target.isEmpty())
        target =
            dialogs().saveFileName(QStringLiteral("Simpan File"),
                                   proposedFile(QFileInfo(download->downloadFileName()).suffix()),
                                   QStringLiteral("Semua file (*)"));
    if (target.isEmpty()) {
        download->cancel();
        return;
    }
    // Written under a name of its own and moved over the target once complete.
    const QFileInfo info(target);
    const QString part = info.fileName() + QStringLiteral(".part");
    // A part left by an earlier attempt is removed so this download starts on an unused name.
    QFile::remove(info.dir().filePath(part));
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(part);
    // isFinishedChanged can fire before the download is finished, and finishDownload returns early
    // in that case.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
            [this, download, target] { finishDownload(download, target); });
    // Accepted only after the directory and name are set, so the bytes go to the part file from
    // the start.
    download->accept();
}

void TFwa1::finishDownload(QWebEngineDownloadRequest *download, const QString &target)
{
    if (!download->isFinished())
        return;
    const QString part = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
    QString failure;
    // A completed download is moved over the target. A cancelled or interrupted one loses its
    // part, and its reason is put into words.
    if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) {
        failure = moveDownloadOver(part, target);
    } else {
        QFile::remove(part);
        failure = downloadFailureText(target, download->interruptReason());
    }
    if (!failure.isEmpty())
        dialogs().warning(failure);
    // Emitted for every finished download; saved is true only when no message came back.
    Q_EMIT downloadFinished(target, failure.isEmpty());
}
