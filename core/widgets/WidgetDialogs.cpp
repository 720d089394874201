#include "WidgetDialogs.h"

#include "NameOnlyIconProvider.h"
#include "OpenDatabaseFiles.h"
#include "ProgressBeside.h"
#include "TitleBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace {

// The windows the user worked in, the latest last. Just after a modal dialog closes no
// window is active for a moment; a box asked then still belongs to the window in use.
QList<QPointer<QWidget>> &recentWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void noteActiveWindow(QWindow *active)
{
    if (!active)
        return;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == active) {
            QList<QPointer<QWidget>> &recent = recentWindows();
            recent.removeAll(nullptr);
            recent.removeAll(w);
            recent.append(w);
            return;
        }
    }
}

void trackActiveWindows()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::focusWindowChanged, app, &noteActiveWindow);
}
Q_COREAPP_STARTUP_FUNCTION(trackActiveWindows)

// Boxes open over the window in use: the active one, else the last one active that still
// shows, else the main window.
QWidget *parentWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QList<QPointer<QWidget>> &recent = recentWindows();
    for (auto w = recent.rbegin(); w != recent.rend(); ++w) {
        if (*w && (*w)->isVisible())
            return *w;
    }
    return windowOfWork(); // none is active: the main window
}

// Focus goes back to the window that asked, or the window manager may raise another.
void giveBack(QWidget *asker)
{
    if (asker && asker->isVisible()) {
        asker->raise();
        asker->activateWindow();
    }
}

QString caption()
{
    return QApplication::applicationDisplayName();
}

// An input dialog made wide enough for its title bar to show the title whole.
void fitTitle(QInputDialog &input)
{
    const int needed = titleBarWidth(input);
    // The dialog sizes itself to its layout, which it makes when first measured.
    input.minimumSizeHint();
    if (QLayout *layout = input.layout()) {
        const QMargins margins = layout->contentsMargins();
        layout->addItem(new QSpacerItem(needed - margins.left() - margins.right(), 0));
    }
}

WidgetDialogs widgetDialogs;
DialogService *installed = nullptr;
int showing = 0;

// Marks a dialog as up for as long as it runs.
struct Showing {
    Showing() { ++showing; }
    ~Showing() { --showing; }
};

} // namespace

DialogService &DialogService::current()
{
    return installed ? *installed : widgetDialogs;
}

bool DialogService::isShowing()
{
    return showing > 0;
}

void DialogService::install(DialogService *service)
{
    installed = service;
}

namespace {

// A message box in the interface's language, over the window that asked; a box over a window
// that stays on top stays above it. Y, T and B answer it, with or without Alt.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    Showing guard;
    QWidget *asker = parentWindow();
    QMessageBox box(icon, caption(), text, buttons, asker);
    const std::pair<QMessageBox::StandardButton, const char *> labels[] = {
        {QMessageBox::Yes, "&Ya"},
        {QMessageBox::No, "&Tidak"},
        {QMessageBox::Cancel, "&Batal"},
        {QMessageBox::Ok, "OK"},
    };
    for (const auto &[button, label] : labels) {
        if (QAbstractButton *b = box.button(button))
            b->setText(QString::fromLatin1(label));
    }
    box.setDefaultButton(defaultButton);
    if (asker && asker->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    giveBack(asker);
    return box.standardButton(box.clickedButton());
}

} // namespace

void WidgetDialogs::information(const QString &text)
{
    showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetDialogs::warning(const QString &text)
{
    showBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetDialogs::error(const QString &text)
{
    showBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetDialogs::confirm(const QString &text)
{
    return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

bool WidgetDialogs::confirmYesCancel(const QString &text)
{
    return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::Cancel,
                   QMessageBox::Cancel)
           == QMessageBox::Yes;
}

std::optional<QString> WidgetDialogs::inputText(const QString &title, const QString &prompt,
                                                const QString &value, bool secret)
{
    Showing guard;
    QWidget *asker = parentWindow();
    QInputDialog input(asker);
    input.setWindowTitle(title);
    input.setLabelText(prompt);
    input.setTextEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    input.setTextValue(value);
    input.setOkButtonText(QStringLiteral("OK"));
    input.setCancelButtonText(QStringLiteral("Batal"));
    fitTitle(input);
    const bool ok = input.exec() == QDialog::Accepted;
    giveBack(asker);
    if (!ok)
        return std::nullopt;
    return input.textValue();
}

namespace {

bool holdsWildcard(const QString &text)
{
    return text.contains(u'*') || text.contains(u'?');
}

// Qt's file dialog, where a name holding a wildcard lists the files it matches, as the filter it
// looks like, instead of naming a file; a file of that name already there is chosen as any. A
// wildcard filters names in one folder only: in a folder part that is no folder it is refused.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        const QFileInfo typed(files.isEmpty() ? QString() : files.constFirst());
        const QString name = typed.fileName();
        const QString folder = typed.absolutePath();
        if (!typed.exists() && holdsWildcard(folder) && !QFileInfo(folder).isDir()) {
            showBox(QMessageBox::Warning,
                    QStringLiteral("Folder %1 tidak ada.\nTanda * dan ? hanya dapat dipakai pada "
                                   "nama file, tidak pada nama folder.")
                        .arg(QDir::toNativeSeparators(folder)),
                    QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        if (!holdsWildcard(name) || typed.exists()) {
            QFileDialog::accept();
            return;
        }
        setDirectory(typed.absolutePath());
        QStringList filters = nameFilters();
        if (!filters.contains(name))
            filters.prepend(name);
        setNameFilters(filters);
        selectNameFilter(name);
    }
};

// Qt's own file dialog, whose texts can be set, in the interface's language; the chosen path,
// or an empty text when cancelled. A file to write gets `defaultSuffix` before replacing it
// is asked about.
QString chooseFile(const QString &title, const QString &folder, const QString &filter,
                   QFileDialog::FileMode mode, const QString &acceptText,
                   const QString &defaultSuffix = {})
{
    Showing guard;
    QWidget *asker = parentWindow();
    NameOnlyIconProvider types;
    FileDialog dialog(asker, title, folder, filter);
    // Before the first listing reaches the model, which types each file as it comes.
    dialog.setIconProvider(&types);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::AnyFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own question would come in English; ours is asked below.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    const std::pair<QFileDialog::DialogLabel, QString> labels[] = {
        {QFileDialog::Accept, acceptText},
        {QFileDialog::Reject, QStringLiteral("Batal")},
        {QFileDialog::FileName, QStringLiteral("Nama File")},
        {QFileDialog::FileType, QStringLiteral("Jenis File")},
        {QFileDialog::LookIn, QStringLiteral("Lihat di")},
    };
    for (const auto &[label, text] : labels)
        dialog.setLabelText(label, text);
    QString chosen;
    while (chosen.isEmpty() && dialog.exec() == QDialog::Accepted
           && !dialog.selectedFiles().isEmpty()) {
        const QString path =
            DialogService::withDefaultSuffix(dialog.selectedFiles().constFirst(), defaultSuffix);
        // The open database is refused once chosen, without asking to replace it first.
        if (mode != QFileDialog::AnyFile || !QFileInfo::exists(path) || namesOpenDatabaseFile(path)
            || showBox(QMessageBox::Question,
                       QStringLiteral("File %1 sudah ada.\nGanti file tersebut?")
                           .arg(QDir::toNativeSeparators(path)),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   == QMessageBox::Yes)
            chosen = path;
    }
    giveBack(asker);
    return chosen;
}

} // namespace

QString WidgetDialogs::chooseOpenFile(const QString &caption, const QString &folder,
                                      const QString &filter)
{
    return chooseFile(caption, folder, filter, QFileDialog::ExistingFile, QStringLiteral("Buka"));
}

QString WidgetDialogs::chooseSaveFile(const QString &caption, const QString &folder,
                                      const QString &filter, const QString &defaultSuffix)
{
    return chooseFile(caption, folder, filter, QFileDialog::AnyFile, QStringLiteral("Simpan"),
                      defaultSuffix);
}

QString WidgetDialogs::existingDirectory(const QString &caption, const QString &folder)
{
    return chooseFile(caption, folder, {}, QFileDialog::Directory, QStringLiteral("Pilih"));
}
