#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The strip below a report window's pages (its `pb`) where long work beside the window (pages
// prepared, a sheet written) shows how far it is, with "Batal" to stop it. Hidden while idle.
class ProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit ProgressStrip(QWidget *parent = nullptr);

    void begin(const QString &caption);
    // Shows done of total; false once "Batal" was pressed or cancel() called.
    bool step(qint64 done, qint64 total);
    // Shows the work busy, how far not known; false once stopped.
    bool busy();
    void end();
    // Stops the work as "Batal" does: Esc anywhere in the window while the work runs.
    void cancel() { m_cancelled = true; }

    // The strip of the window holding widget (the nearest of its parents that has one among
    // its own children, as a window inside the main window's panel does), or nullptr.
    static ProgressStrip *of(const QWidget *widget);

private:
    QLabel *m_caption;
    QProgressBar *pb;
    QPushButton *m_cancel;
    bool m_cancelled = false;
};

// Puts a strip below everything the window's layout holds.
void addProgressStrip(QWidget &window);
