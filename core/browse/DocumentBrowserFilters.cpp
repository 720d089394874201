/*
 * Builds the browser's optional filters: a choice combo whose index sets one filter line of the
 * list's statement and, for documents kept in versions, a check box that keeps only current
 * versions while the rows are coloured by status. Each change sets a line of m_query first and
 * then reopens the list through OpenMaster, which reads the lines as they stand. Edit and
 * "Batalkan" check through stillCurrent that the selection is still a current version. The search
 * text and its clearing set the search line the same way.
 */
#include "DocumentBrowser.h"

#include "DocumentVersion.h"
#include "NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace {

// Light green for the first version, yellow for the current edit, light red for replaced or
// cancelled ones.
QColor versionStatusColour(const QSqlRecord &row)
{
    // Any status other than the first or the current edit, an empty one included, falls through to
    // the light red.
    const QString status = row.value(u"sts"_qs).toString();
    if (status == StatusFirst)
        return {223, 255, 223};
    if (status == StatusCurrentEdit)
        return {255, 255, 0};
    return {240, 170, 172};
}

} // namespace

DocumentBrowser::ChoiceFilter DocumentBrowser::payTypeFilter(int line)
{
    return {QStringLiteral("cbTipeBayar"),
            QStringLiteral("Tipe Bayar"),
            line,
            QStringLiteral("a.tipebayar"),
            {QStringLiteral("Semua"), QStringLiteral("Lunas"), QStringLiteral("Tempo")}};
}

void DocumentBrowser::buildFilters()
{
    if (const auto &filter = m_setup.choiceFilter) {
        cbFilter = named(new QComboBox, filter->objectName.toUtf8().constData());
        cbFilter->addItems(filter->choices);
        connect(cbFilter, &QComboBox::currentIndexChanged, this, [this](int choice) {
            const ChoiceFilter &f = *m_setup.choiceFilter;
            // Index 0 is the first choice, which lists every value, and -1 comes when the combo is
            // emptied; both reset the line. With {"Semua","Lunas","Tempo"}, index 2 binds "Tempo"
            // to the line's placeholder.
            if (choice <= 0)
                m_query.setLine(f.line, NoFilter);
            else
                m_query.setLine(
                    f.line,
                    QStringLiteral("and %1=%2").arg(f.column, QueryLines::placeholder(f.line)),
                    f.choices.at(choice));
            OpenMaster();
        });
    }
    if (m_setup.versionsLine >= 0)
        buildVersionFilter();
}

void DocumentBrowser::buildVersionFilter()
{
    // Set at start to match the box being ticked, and captured by the lambda so that ticking it
    // again restores the same condition.
    const QString currentOnly = u"and "_qs + notReplacedOrCancelled(u"a.sts"_qs);
    m_master->setRowColour(versionStatusColour);
    BtnHapus->setText(QStringLiteral("Batalkan"));
    CheckBox1 = named(new QCheckBox(QStringLiteral("Tampil Sederhana")), "CheckBox1");
    CheckBox1->setChecked(true);
    m_query.setLine(m_setup.versionsLine, currentOnly);
    connect(CheckBox1, &QCheckBox::toggled, this, [this, currentOnly](bool ticked) {
        m_query.setLine(m_setup.versionsLine, ticked ? currentOnly : NoFilter);
        OpenMaster();
    });
}

bool DocumentBrowser::selectedIsCurrent() const
{
    return isCurrentVersion(selectedValue(u"sts"_qs).toString());
}

bool DocumentBrowser::stillCurrent(qint64 number)
{
    // Refresh reopens the list and selects the number again; when the document is gone or no
    // longer current, both buttons are disabled instead.
    if (Refresh(QString::number(number)) && selectedIsCurrent())
        return true;
    BtnEdit->setEnabled(false);
    BtnHapus->setEnabled(false);
    return false;
}

void DocumentBrowser::setFilter(int line, const QString &condition, const QVariant &value)
{
    m_query.setLine(line, condition, value);
    OpenMaster();
}

void DocumentBrowser::ECariEnter()
{
    const int choice = cbCari->currentIndex();
    // With no search chosen (index -1), the search line stays as it was, but the list is still
    // reopened.
    if (choice >= 0 && choice < m_setup.searches.size())
        m_query.setContains(m_setup.searchLine, m_setup.searches.at(choice).column, ECari->text());
    OpenMaster();
}

void DocumentBrowser::ClearSearch()
{
    ECari->clear();
    m_query.setLine(m_setup.searchLine, NoFilter);
    OpenMaster();
}
