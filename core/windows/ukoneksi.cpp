/*
 * Edits three groups of connection settings on three tabs: the local database, online
 * synchronisation and the station role. Each Simpan button writes its group to the settings file
 * in the work folder through writeSettings. The online Simpan stays disabled until an online test
 * made with the current URL and branch code reports the branch as registered. Any edit of those
 * two fields aborts a running test and disables Simpan again. The online test is an asynchronous
 * THTTPGet kept in m_test, whose reply comes back through OnTestReply.
 */
#include "ukoneksi.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "EntryKeys.h"
#include "IniFile.h"
#include "LogExcerpt.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RemoteQueue.h"
#include "UHTTPGet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// Builds a right-aligned row of one or two buttons: the stretch goes in first, so the buttons sit
// at the right end.
QWidget *buttonRow(QPushButton *first, QPushButton *second = nullptr)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(first);
    if (second)
        layout->addWidget(second);
    return row;
}

// Settings are written as soon as they are saved; a file that cannot be written says so.
template <typename Write> bool writeSettings(Write write)
{
    // Returns true only when opening the file and running write both finish without an exception.
    // Either kind of failure is shown to the user here, so callers only have to skip their success
    // message.
    try {
        IniFile ini(IniFile::pathIn(mainState().WorkFolder));
        write(ini);
        return true;
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const std::exception &e) {
        // Any other std::exception is reported with its what() text after a note that the previous
        // setting still applies.
        dialogs().error(QStringLiteral("Setting tidak tersimpan, yang lama tetap berlaku. ")
                        + QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace

TFKoneksiDB::TFKoneksiDB(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      PageControl1(named(new QTabWidget, "PageControl1"))
{
    setObjectName(QStringLiteral("FKoneksiDB"));
    setWindowTitle(QStringLiteral("Koneksi Database"));
    closeOnEscape(this);
    PageControl1->addTab(localPage(), QStringLiteral("Local Database"));
    PageControl1->addTab(onlinePage(), QStringLiteral("Online Database"));
    PageControl1->addTab(statusPage(), QStringLiteral("Status"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // These connections need the widgets that the page builders above create, so the tabs must be
    // added first.
    connect(BitBtn1, &QPushButton::clicked, this, &TFKoneksiDB::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFKoneksiDB::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFKoneksiDB::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFKoneksiDB::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFKoneksiDB::BitBtn6Click);
    // clicked fires only on a user's click, not on setChecked, so FormCreate's setChecked does not
    // write DbConnected back.
    connect(cAutoKonek, &QCheckBox::clicked, this, &TFKoneksiDB::cAutoKonekClick);
    connect(Conline, &QCheckBox::toggled, this, &TFKoneksiDB::ConlineChange);
    // Called after the connections, yet FormCreate still calls ConlineChange itself: toggled only
    // fires when the state changes, so an unticked box would otherwise never set the fields'
    // enabled state.
    FormCreate();
    // What is saved must be what the last test found: changing the values asks for a new test.
    const auto untested = [this] {
        if (m_test)
            m_test->Abort();
        BitBtn3->setEnabled(false);
    };
    // Connected after FormCreate, so loading the stored URL and code does not count as an edit.
    connect(EUrlWeb, &QPlainTextEdit::textChanged, this, untested);
    connect(EKDCabang, &QLineEdit::textChanged, this, untested);
    EnterOrder::followingTabOrder(this);
}

TFKoneksiDB::~TFKoneksiDB()
{
    // A reply that comes after the window closed must not reach it.
    if (m_test)
        m_test->Abort();
}

QWidget *TFKoneksiDB::localPage()
{
    eServer = named(new QLineEdit, "eServer");
    EUser = named(new QLineEdit, "EUser");
    EPass = named(new QLineEdit, "EPass");
    EPass->setEchoMode(QLineEdit::Password);
    EDB = named(new QLineEdit, "EDB");
    eport = named(new QLineEdit, "eport");
    // Accepts only whole numbers from 0 to 65535; the port is still read back as text in
    // localForm.
    eport->setValidator(new QIntValidator(0, 65535, eport));
    cbprot = named(new QComboBox, "cbprot");
    cbprot->addItems({QStringLiteral("sqlite-3"), QStringLiteral("mysql")});
    cAutoKonek = named(new QCheckBox(QStringLiteral("Auto Connect On Start Up")), "cAutoKonek");
    BitBtn2 = named(new QPushButton(QStringLiteral("Connect")), "BitBtn2");
    BitBtn1 = named(new QPushButton(QStringLiteral("Simpan")), "BitBtn1");

    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Server"), eServer);
    form->addRow(QStringLiteral("User"), EUser);
    form->addRow(QStringLiteral("Password"), EPass);
    form->addRow(QStringLiteral("Database"), EDB);
    form->addRow(QStringLiteral("Port"), eport);
    form->addRow(QStringLiteral("Protocol"), cbprot);
    form->addRow(cAutoKonek);
    form->addRow(buttonRow(BitBtn2, BitBtn1));
    return page;
}

QWidget *TFKoneksiDB::onlinePage()
{
    Conline = named(new QCheckBox(QStringLiteral("Aktifkan Database Online")), "Conline");
    EUrlWeb = named(new QPlainTextEdit, "EUrlWeb");
    EKDCabang = named(new QLineEdit, "EKDCabang");
    BitBtn4 = named(new QPushButton(QStringLiteral("Connect")), "BitBtn4");
    BitBtn3 = named(new QPushButton(QStringLiteral("Simpan")), "BitBtn3");

    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(Conline);
    form->addRow(QStringLiteral("Url"), EUrlWeb);
    form->addRow(QStringLiteral("Kode Cabang"), EKDCabang);
    form->addRow(buttonRow(BitBtn4, BitBtn3));
    return page;
}

QWidget *TFKoneksiDB::statusPage()
{
    ComboBox1 = named(new QComboBox, "ComboBox1");
    ComboBox1->addItems({QStringLiteral("Server"), QStringLiteral("Client")});
    BitBtn6 = named(new QPushButton(QStringLiteral("Simpan")), "BitBtn6");
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Status"), ComboBox1);
    form->addRow(buttonRow(BitBtn6));
    return page;
}

void TFKoneksiDB::FormCreate()
{
    const MainState &s = mainState();
    PageControl1->setCurrentIndex(0);
    eServer->setText(s.DbHost);
    EUser->setText(s.DbUser);
    EPass->setText(s.DbPassword);
    EDB->setText(s.DbName);
    eport->setText(QString::number(s.DbPort));
    cAutoKonek->setChecked(s.DbConnected);
    EUrlWeb->setPlainText(s.WebUrl);
    Conline->setChecked(s.OnlineSync);
    EKDCabang->setText(s.BranchCode);
    // findText returns -1 when the stored value is not among the items, which leaves the combo
    // with no selection.
    ComboBox1->setCurrentIndex(ComboBox1->findText(s.StationRole));
    cbprot->setCurrentIndex(cbprot->findText(s.Protocol));
    ConlineChange(Conline->isChecked());
    // Nothing has been tested yet when the window opens, so the online settings cannot be saved
    // before a test.
    BitBtn3->setEnabled(false);
}

LocalConnectionForm TFKoneksiDB::localForm() const
{
    return {eServer->text(), EUser->text(),         EPass->text(),          EDB->text(),
            eport->text(),   cbprot->currentText(), cAutoKonek->isChecked()};
}

void TFKoneksiDB::writeLog(const QString &line) const
{
    // log may be left empty; an empty std::function would throw when called.
    if (log)
        log(line);
}

void TFKoneksiDB::cAutoKonekClick(bool ticked)
{
    // Changes the running program's state at once; the ticked box also goes into the local form
    // that BitBtn1Click saves.
    mainState().DbConnected = ticked;
}

void TFKoneksiDB::ConlineChange(bool ticked)
{
    EUrlWeb->setEnabled(ticked);
    EKDCabang->setEnabled(ticked);
}

void TFKoneksiDB::BitBtn2Click()
{
    MainState &s = mainState();
    const LocalConnectionForm form = localForm();
    LocalConnectionTest test;
    try {
        // A DbError thrown during the test becomes the failure text, so it produces the same
        // "Koneksi Gagal" message as a test that simply did not connect.
        test = testLocalConnection(connectionSettingsOf(form, s.WorkFolder));
    } catch (const DbError &e) {
        test.failure = e.message();
    }
    if (!test.connected) {
        dialogs().information(QStringLiteral("DbError Koneksi Gagal! ") + test.failure);
        return;
    }
    // Only a connected test gets this far. The form's values are then taken into the main state
    // and its listeners are told the connection changed, before the success message is shown.
    takeTestedConnection(s, form);
    s.ConnectionChanged();
    dialogs().information(test.hasSchema
                              ? QStringLiteral("Koneksi Sukses!")
                              : QStringLiteral("Koneksi Sukses! Database ini belum berisi tabel "
                                               "program, silakan Restore Database."));
}

void TFKoneksiDB::BitBtn1Click()
{
    const LocalConnectionForm form = localForm();
    // Saves whatever the fields hold, with or without a test.
    if (writeSettings([&form](IniFile &ini) { saveLocalConnection(ini, form); }))
        dialogs().information(QStringLiteral("Setting Dababase Berhasil Disimpan"));
}

void TFKoneksiDB::BitBtn4Click()
{
    const MainState &s = mainState();
    // Testing the online endpoint needs both a ready local database and internet access.
    if (!s.DbReady) {
        dialogs().information(QStringLiteral("Database Lokal Belum terkoneksi!"));
        return;
    }
    if (!s.InternetOnline) {
        dialogs().information(QStringLiteral("Internet tidak terkoneksi!"));
        return;
    }
    BitBtn3->setEnabled(false);
    // Aborting any earlier request means that only the reply to this click can enable Simpan.
    if (m_test)
        m_test->Abort();
    // The code is captured now, so the reply is judged against the code that was actually sent.
    const QString branchCode = EKDCabang->text();
    auto *get = new THTTPGet(this);
    get->Url = percentEncodeUrl(onlineTestUrl(webUrlOf(EUrlWeb->toPlainText()), branchCode))
               + sourceParameters(branchCode, s.SourceId);
    // The setting is in seconds and the request takes milliseconds: 30 becomes 30000.
    get->TimeoutMs = s.WebTimeoutSeconds * 1000;
    get->OnDone = [this, branchCode](const QString &reply) { OnTestReply(branchCode, reply); };
    // Url is converted from Latin-1 for the log.
    writeLog(QString::fromLatin1(get->Url));
    // m_test is a QPointer; it becomes null if the request object is destroyed, so later Abort
    // calls are skipped.
    m_test = get;
    get->Start();
}

void TFKoneksiDB::OnTestReply(const QString &branchCode, const QString &reply)
{
    writeLog(QStringLiteral("=> ") + logExcerpt(reply));
    const QString failed = QStringLiteral("Koneksi Database Online Gagal! ");
    switch (onlineTestResult(reply, branchCode)) {
    case OnlineTestResult::BranchRegistered:
        // Only this outcome enables Simpan; every other outcome leaves it disabled.
        BitBtn3->setEnabled(true);
        dialogs().information(QStringLiteral("Koneksi Database Online Berhasil. Kode Cabang : ")
                              + branchCode + QStringLiteral(" terdaftar."));
        return;
    case OnlineTestResult::BranchUnknown:
        dialogs().information(failed + QStringLiteral("Kode Cabang : ") + branchCode
                              + QStringLiteral(" tidak terdaftar."));
        return;
    case OnlineTestResult::NoAnswer:
        dialogs().information(failed + QStringLiteral("Server tidak menjawab."));
        return;
    case OnlineTestResult::ForeignAnswer:
        dialogs().information(failed + QStringLiteral("Jawaban server tidak dikenal."));
        return;
    }
}

void TFKoneksiDB::BitBtn3Click()
{
    const OnlineSettingsForm form{EKDCabang->text(), webUrlOf(EUrlWeb->toPlainText()),
                                  Conline->isChecked()};
    // The save call receives the main state as well as the file; on success the user is asked to
    // restart.
    if (writeSettings([&form](IniFile &ini) { saveOnlineSettings(mainState(), ini, form); }))
        dialogs().information(QStringLiteral(
            "Setting Dababase Online Berhasil Disimpan, silakan restart Aplikasi anda!"));
}

void TFKoneksiDB::BitBtn6Click()
{
    const QString role = ComboBox1->currentText();
    // The file is written first, and the in-memory role is changed only if that succeeded, so the
    // running state never gets ahead of the file.
    if (!writeSettings([&role](IniFile &ini) {
            ini.setValue(QStringLiteral("Binding"), QStringLiteral("sts"), role);
        }))
        return;
    mainState().StationRole = role;
    dialogs().information(QStringLiteral("Setting berhasil disimpan!"));
}
