#include "ProgressStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ProgressStrip::ProgressStrip(QWidget *parent)
    : QWidget(parent), m_caption(new QLabel), pb(new QProgressBar),
      m_cancel(new QPushButton(QStringLiteral("Batal")))
{
    setObjectName(QStringLiteral("ProgressStrip"));
    pb->setObjectName(QStringLiteral("pb"));
    m_cancel->setObjectName(QStringLiteral("BtnBatalProses"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(pb, 1);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressStrip::cancel);
    hide();
}

void ProgressStrip::begin(const QString &caption)
{
    m_cancelled = false;
    m_caption->setText(caption);
    pb->setRange(0, 0);
    show();
}

bool ProgressStrip::step(qint64 done, qint64 total)
{
    // QProgressBar counts in int; a sheet of millions of cells is shown in thousandths.
    pb->setRange(0, 1000);
    pb->setValue(total > 0 ? int(done * 1000 / total) : 0);
    return !m_cancelled;
}

bool ProgressStrip::busy()
{
    pb->setRange(0, 0);
    return !m_cancelled;
}

void ProgressStrip::end()
{
    hide();
    pb->reset();
}

ProgressStrip *ProgressStrip::of(const QWidget *widget)
{
    // The panel's windows share the main window: a search from there would find the strip
    // of another report.
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto *strip = w->findChild<ProgressStrip *>(QString(), Qt::FindDirectChildrenOnly))
            return strip;
    }
    return nullptr;
}

void addProgressStrip(QWidget &window)
{
    window.layout()->addWidget(new ProgressStrip);
}
