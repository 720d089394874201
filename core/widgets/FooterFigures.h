#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QLabel;

// A footer whose figures are read for the list above it, each label with its caption
// ("Total Cash = Rp "). Emptied as a read starts, a read that is stopped or fails leaves the
// captions alone until the next one, never the figures of another list.
class FooterFigures {
public:
    using Line = std::pair<QLabel *, QString>;
    explicit FooterFigures(QList<Line> lines) : m_lines(std::move(lines)) {}

    // Each caption with no figure.
    void empty() const;
    // Each caption followed by its figure, in the order of the lines.
    void show(const QStringList &figures) const;

private:
    QList<Line> m_lines;
};
