#pragma once

#include <QString>

#include <functional>
#include <map>

class MainState;
class QWidget;

// How a window opened from the ribbon appears.
enum class OpenWay {
    Child, // a tab of the document panel, one per kind; a second click shows the first
    Entry, // a separate document-entry window, a new one per click
    Modal, // a dialog; the click waits until it closes
    Plain, // a separate window that is not a document entry
};

// What the subsystems give the main window, so the core needs none of them: the windows of
// the ribbon's buttons, additions to a window another subsystem registered, and the
// station's services. app/ registers every subsystem; a test registers what it needs.
class StationRegistry {
public:
    using Factory = std::function<QWidget *()>;
    struct Window {
        OpenWay way = OpenWay::Child;
        Factory create;
    };

    using Extension = std::function<void(QWidget &)>;

    // A later registration of the same button, or of the same extension, replaces the
    // earlier one, so registering twice changes nothing.
    void addWindow(const QString &button, OpenWay way, Factory create);
    // Runs extend on every window the button makes (a popup entry of another subsystem, say),
    // after the extensions of names before it.
    void extendWindow(const QString &button, const QString &name, Extension extend);
    // The button's windows with their extensions.
    const std::map<QString, Window> &windows() const;
    // Counts the changes, so a table built from the windows knows when to build again.
    int generation() const { return m_generation; }

    // The page of the "Koneksi Toko" tab, made once the main window shows; it reads its
    // settings from the working folder.
    std::function<QWidget *(const QString &workFolder)> chatPage;
    // Applies one waiting store message; returns a line for the log, or an empty text.
    std::function<QString(MainState &)> takeStoreMessage;
    // Asks the cashier just logged in for the cash in the drawer; saving it is the window's.
    std::function<void(QWidget *parent)> askOpeningCash;
    // Lets the user pick a serial port; an empty text when none was chosen.
    std::function<QString(QWidget *parent)> choosePort;

private:
    std::map<QString, Window> m_bases;
    std::map<QString, std::map<QString, Extension>> m_extensions;
    mutable std::map<QString, Window> m_windows;
    mutable int m_built = -1;
    int m_generation = 0;
};

// The program's one registry.
StationRegistry &stationRegistry();
