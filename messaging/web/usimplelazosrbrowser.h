#pragma once

#include <QHash>
#include <QUrl>
#include <QWidget>

class MessagingPage;
class QComboBox;
class QPushButton;
class QWebEngineDownloadRequest;
class QWebEngineView;

// The web messaging client inside the sales window: an address bar, the page in the shared
// messaging profile, no new windows or popups, "Save image as..." on an image and a JPEG
// snapshot of what the page shows.
class TFwa1 final : public QWidget {
    Q_OBJECT
public:
    static const QString ClientAddress;

    explicit TFwa1(QWidget *parent = nullptr);

    QWidget *NavControlPnl;
    QComboBox *ComboBox1; // the address
    QPushButton *GoBtn;
    QPushButton *SnapshotBtn;
    QWebEngineView *chrmosr;

    MessagingPage *page() const;
    void GoBtnClick();
    // Saves the page as it shows now as a JPEG file the user names.
    void SnapshotBtnClick();
    // Asks for a file and downloads the image into it through the page's own session.
    void SaveImageAs(const QUrl &image);

Q_SIGNALS:
    // A download of the page ended: whether the file is there, complete.
    void downloadFinished(const QString &file, bool saved);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showContextMenu(const QPoint &position);
    void downloadRequested(QWebEngineDownloadRequest *download);
    void finishDownload(QWebEngineDownloadRequest *download, const QString &target);

    QHash<QUrl, QString> m_imageTargets; // images asked for, by their address
    bool m_started = false;
};
