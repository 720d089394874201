/*
 * Writes each label as its caption followed by the figure at the same position.
 */
#include "FooterFigures.h"

#include <QLabel>

void FooterFigures::empty() const
{
    show({});
}

void FooterFigures::show(const QStringList &figures) const
{
    // A missing figure reads as empty, so with fewer figures than lines the caption stands alone.
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        m_lines[i].first->setText(m_lines[i].second + figures.value(i));
}
