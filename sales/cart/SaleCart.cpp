/*
 * Holds the cart rows, the current row (-1 for none) and the "serial=code" list. setCurrent turns
 * any out-of-range row into -1, and removing a row also drops the serials of its item.
 */
#include "SaleCart.h"

#include "SalePricing.h"

void SaleCart::setCurrent(int row)
{
    m_current = row >= 0 && row < m_lines.size() ? row : -1;
}

SaleLine *SaleCart::currentLine()
{
    return m_current >= 0 ? &m_lines[m_current] : nullptr;
}

void SaleCart::add(const SaleLine &line)
{
    m_lines.append(line);
    // A new row always becomes the current one.
    m_current = int(m_lines.size()) - 1;
}

int SaleCart::rowOf(const QString &code) const
{
    for (int row = 0; row < m_lines.size(); ++row) {
        // Only the first match is returned, although several rows can hold the same code.
        if (m_lines[row].code() == code)
            return row;
    }
    return -1;
}

void SaleCart::merge(int row, Money quantity)
{
    setCurrent(row);
    SaleLine &line = m_lines[row];
    line.quantity += quantity;
    applyQuantityTier(line);
}

void SaleCart::removeCurrent()
{
    if (m_current < 0)
        return;
    const QString code = m_lines[m_current].code();
    // The loop runs backwards so removeAt does not shift entries that are still to be checked;
    // section(u'=', 1) takes everything after the first '='.
    for (qsizetype i = m_serials.size() - 1; i >= 0; --i) {
        if (m_serials[i].section(u'=', 1) == code)
            m_serials.removeAt(i);
    }
    m_lines.removeAt(m_current);
    // The same index now points to the next row. Removing the last row moves the cursor back one
    // (rows 3, current 2 → min(2, 1) = 1), and an empty cart gives -1.
    setCurrent(std::min<int>(m_current, int(m_lines.size()) - 1));
}

void SaleCart::clear()
{
    m_lines.clear();
    m_current = -1;
    m_serials.clear();
}

bool SaleCart::setCurrentLevel(int level)
{
    SaleLine *line = currentLine();
    return line && setPriceLevel(*line, level);
}

void SaleCart::repriceToGroup(const QString &priceGroup)
{
    // levelOfName gives 0 for an unknown group, which max raises to level 1.
    const int level = std::max(1, levelOfName(priceGroup));
    for (int row = 0; row < m_lines.size(); ++row) {
        // Each row is made current while it is repriced, which leaves the last row current
        // afterwards.
        setCurrent(row);
        setPriceLevel(m_lines[row], level);
    }
}

void SaleCart::addSerial(const QString &serial, const QString &code)
{
    for (const QString &line : m_serials) {
        // Only the serial part before the first '=' is compared, so the same serial is refused
        // even under another item code.
        if (line.section(u'=', 0, 0) == serial)
            return;
    }
    m_serials.append(serial + u'=' + code);
}

void SaleCart::removeSerial(int index)
{
    if (index >= 0 && index < m_serials.size())
        m_serials.removeAt(index);
}
