#pragma once

#include "FieldText.h"
#include "ReportData.h"
#include "ReportTemplate.h"

#include <QHash>
#include <QLocale>

// Where a band is being printed: its row source and row, and the page.
struct BandScope {
    QString source;
    int row = -1;
    int page = 1;
    int pages = 1; // UnknownPageCount: [PAGES] prints pageCountMark
};

inline constexpr int UnknownPageCount = 0;

// How a template prints the page count: not at all, only as plain text (filled in when the
// pages are read back), or through a format (which needs the count while the pages are laid out).
enum class PageCountUse { None, Plain, Formatted };

// Fills fields from the data a window handed over. A name is looked up as a built-in
// (PAGE, PAGES, LINE, TODAY), a column of the band's source, a variable, and finally a column
// of the template's only data source.
class FieldEvaluator {
public:
    FieldEvaluator(const ReportTemplate &report, const ReportData &data, QString fileLabel,
                   QLocale locale = QLocale());

    // Throws ReportError for the first source or field the data cannot fill, so a
    // broken template prints nothing at all.
    void checkAll() const;

    QString text(const ReportField &field, const BandScope &scope) const;

    PageCountUse pageCountUse() const;

private:
    enum class Target { Builtin, Column, Variable };
    struct Resolved {
        Target target = Target::Variable;
        QString sourceName;
        const RowSource *source = nullptr;
        int column = -1;
    };

    const QList<FieldPart> &parts(const QString &text) const;
    Resolved resolve(const FieldPart &part, const QString &bandSource) const;
    const RowSource *sourceFor(const FieldPart &part, const QString &bandSource,
                               QString &sourceName) const;
    QVariant value(const FieldPart &part, const BandScope &scope) const;
    [[noreturn]] void unknown(const FieldPart &part) const;

    const ReportTemplate &m_report;
    const ReportData &m_data;
    QString m_fileLabel;
    QLocale m_locale;
    QString m_onlyDataSource;
    mutable QHash<QString, QList<FieldPart>> m_parsed;
};
