#pragma once

#include "CentralCopy.h"
#include "DataPurge.h"
#include "PurgeBeside.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ProgressStrip;
class QCheckBox;
class QDateEdit;
class QPushButton;
class QTimer;

// "Pemotongan Database": deletes the ticked groups of documents dated before a day,
// locally and, through the request queue, on the central database. The purge runs beside the
// window on a connection of its own, its strip showing the group and how far; meanwhile Start
// and the other controls are off, and closing waits for its end once the user agrees.
class TFPotongData : public QWidget {
    Q_OBJECT
public:
    explicit TFPotongData(QWidget *parent = nullptr);

    QDateEdit *tgl2;
    QCheckBox *cso;
    QCheckBox *cbeli;
    QCheckBox *csawal;
    QCheckBox *cjual;
    QCheckBox *cbuang;
    QCheckBox *cgaji;
    QCheckBox *ckeluar;
    QCheckBox *cpecah;
    QCheckBox *cdatadeposit;
    QCheckBox *cmanualrj;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    // What Start runs beside the window: purgeData, its central deletions queued on the purge's
    // own connection. A test holds it open between its steps.
    using PurgeWork = std::function<void(Database &own, const PurgeRequest &request,
                                         const CentralCopy &queue, const PurgeProgress &progress)>;
    PurgeWork purgeWork = [](Database &own, const PurgeRequest &request, const CentralCopy &queue,
                             const PurgeProgress &progress) {
        purgeData(own, request, queue, progress);
    };

    void BitBtn1Click();
    void BitBtn3Click();
    bool isPurging() const { return m_purge.isRunning(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    std::vector<std::pair<QCheckBox *, PurgeGroup>> groupBoxes() const;
    void setInputEnabled(bool enabled);
    void showProgress();
    void purgeEnded(const std::exception_ptr &failure);
    void showOutcome(const std::exception_ptr &failure);
    bool waitedForPurge();

    ProgressStrip *m_strip;
    QTimer *m_tick;
    PurgeBeside m_purge;
    std::optional<PurgeGroup> m_shownGroup;
    bool m_stopping = false;
    // While a close waits for the purge: hears its end.
    std::function<void(const std::exception_ptr &failure)> m_closing;
};
