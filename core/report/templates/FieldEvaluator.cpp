/*
 * Turns the text of report fields into values while pages are laid out. Each field text is parsed
 * once into parts and cached. Each non-literal part is resolved to a built-in (PAGE, PAGES, LINE,
 * TODAY), a report variable or a column of a row source, and value() reads it for the current band
 * scope. checkAll() resolves every part of the template up front, so an unknown source or field
 * fails with a ReportError before any page is made.
 */
#include "FieldEvaluator.h"

#include "Clock.h"
#include "DbError.h"
#include "Money.h"
#include "PreparedPages.h"
#include "ReportError.h"
#include "ValueFormat.h"

#include <algorithm>
#include <utility>

namespace {

bool isBuiltin(const QString &name)
{
    const QString upper = name.toUpper();
    return upper == u"PAGE" || upper == u"PAGES" || upper == u"LINE" || upper == u"TODAY";
}

bool isPageCount(const FieldPart &part)
{
    return part.kind == FieldPart::Value && part.source.isEmpty()
           && part.name.compare(u"PAGES", Qt::CaseInsensitive) == 0;
}

} // namespace

FieldEvaluator::FieldEvaluator(const ReportTemplate &report, const ReportData &data,
                               QString fileLabel, QLocale locale)
    : m_report(report), m_data(data), m_fileLabel(std::move(fileLabel)), m_locale(std::move(locale))
{
    // Keeps the source shared by the Data bands, ignoring case, so a part with no source of its
    // own in a band without a source can still find one. For example, bands on Jual and jual keep
    // Jual, and a further band on Beli clears it.
    for (const ReportBand &band : report.bands) {
        if (band.kind != BandKind::Data)
            continue;
        if (m_onlyDataSource.isEmpty()) {
            m_onlyDataSource = band.source;
        } else if (m_onlyDataSource.compare(band.source, Qt::CaseInsensitive) != 0) {
            m_onlyDataSource.clear();
            break;
        }
    }
}

void FieldEvaluator::checkAll() const
{
    for (const ReportBand &band : m_report.bands) {
        if (band.hasSource() && !m_data.source(band.source)) {
            throw ReportError(
                QStringLiteral("Sumber data \"%1\" yang dipakai template %2 tidak ada.")
                    .arg(band.source, m_fileLabel));
        }
        for (const ReportLine &line : band.lines) {
            for (const ReportField &field : line.fields) {
                for (const FieldPart &part : parts(field.text)) {
                    // Each part is resolved only for the exception an unknown name throws; the
                    // result is dropped.
                    if (part.kind != FieldPart::Literal)
                        resolve(part, band.hasSource() ? band.source : QString());
                }
            }
        }
    }
}

QString FieldEvaluator::text(const ReportField &field, const BandScope &scope) const
{
    QString result;
    for (const FieldPart &part : parts(field.text)) {
        if (part.kind == FieldPart::Literal)
            result += part.text;
        else
            result += formatValue(value(part, scope), field.format, m_locale);
    }
    return result;
}

PageCountUse FieldEvaluator::pageCountUse() const
{
    PageCountUse use = PageCountUse::None;
    for (const ReportBand &band : m_report.bands) {
        for (const ReportLine &line : band.lines) {
            for (const ReportField &field : line.fields) {
                const QList<FieldPart> &fieldParts = parts(field.text);
                if (std::none_of(fieldParts.cbegin(), fieldParts.cend(), isPageCount))
                    continue;
                // A formatted use decides at once. Otherwise any unformatted use gives Plain, and
                // no use at all gives None.
                if (!field.format.isEmpty())
                    return PageCountUse::Formatted;
                use = PageCountUse::Plain;
            }
        }
    }
    return use;
}

const QList<FieldPart> &FieldEvaluator::parts(const QString &text) const
{
    auto found = m_parsed.find(text);
    // Parses on first use and stores the parts under the raw text, so identical texts share one
    // parse.
    if (found == m_parsed.end())
        found = m_parsed.insert(text, parseFieldText(text, m_fileLabel));
    return *found;
}

const RowSource *FieldEvaluator::sourceFor(const FieldPart &part, const QString &bandSource,
                                           QString &sourceName) const
{
    // A source named in the part comes first, then the band's own source, then the one shared by
    // all Data bands. With none of these, no source is returned.
    sourceName = !part.source.isEmpty()  ? part.source
                 : !bandSource.isEmpty() ? bandSource
                                         : m_onlyDataSource;
    return sourceName.isEmpty() ? nullptr : m_data.source(sourceName);
}

FieldEvaluator::Resolved FieldEvaluator::resolve(const FieldPart &part,
                                                 const QString &bandSource) const
{
    Resolved resolved;
    if (part.kind == FieldPart::Count) {
        resolved.target = Target::Column;
        resolved.source = sourceFor(part, bandSource, resolved.sourceName);
        if (!resolved.source)
            unknown(part);
        return resolved;
    }
    // A bare name is tried in this order: built-in names, a column of the band's own source, a
    // variable, then a column of the source sourceFor picks. A column of the band's source
    // therefore hides a variable with the same name.
    if (part.kind == FieldPart::Value && part.source.isEmpty()) {
        if (isBuiltin(part.name)) {
            resolved.target = Target::Builtin;
            return resolved;
        }
        if (const RowSource *own = bandSource.isEmpty() ? nullptr : m_data.source(bandSource)) {
            if (own->columnIndex(part.name) >= 0) {
                resolved = {Target::Column, bandSource, own, own->columnIndex(part.name)};
                return resolved;
            }
        }
        if (m_data.hasVariable(part.name)) {
            resolved.target = Target::Variable;
            return resolved;
        }
    }
    // Sums and parts that name their source come straight here.
    resolved.target = Target::Column;
    resolved.source = sourceFor(part, bandSource, resolved.sourceName);
    resolved.column = resolved.source ? resolved.source->columnIndex(part.name) : -1;
    if (resolved.column < 0)
        unknown(part);
    return resolved;
}

QVariant FieldEvaluator::value(const FieldPart &part, const BandScope &scope) const
{
    const Resolved resolved = resolve(part, scope.source);
    switch (resolved.target) {
    case Target::Builtin: {
        const QString upper = part.name.toUpper();
        if (upper == u"PAGE")
            return scope.page;
        // While the page count is not yet known, a mark is printed in its place.
        if (upper == u"PAGES")
            return scope.pages == UnknownPageCount ? QVariant(QString(pageCountMark))
                                                   : QVariant(scope.pages);
        if (upper == u"TODAY")
            return Clock::today();
        // The remaining built-in is LINE: row 0 gives 1, and a scope without a row gives an empty
        // value.
        return scope.row >= 0 ? QVariant(scope.row + 1) : QVariant();
    }
    case Target::Variable:
        return m_data.variable(part.name);
    case Target::Column:
        break;
    }
    const RowSource &source = *resolved.source;
    if (part.kind == FieldPart::Count)
        return qlonglong(source.rowCount());
    if (part.kind == FieldPart::Sum) {
        // Adds every row of the source as Money, not only the rows on the page. A database error
        // while reading is rethrown with the field text in front of its message.
        Money sum;
        try {
            const qsizetype rows = source.rowCount();
            for (int row = 0; row < rows; ++row)
                sum += Money::fromVariant(source.value(row, resolved.column));
        } catch (const DbError &e) {
            throw ReportError(part.text + QStringLiteral(": ") + e.message());
        }
        return QVariant::fromValue(sum);
    }
    // A source printed outside its own band shows its first row, as a header query does.
    const bool ownBand = resolved.sourceName.compare(scope.source, Qt::CaseInsensitive) == 0;
    // In its own band a field reads the scope's row. A field on any other source, such as one in a
    // header band, reads row 0.
    return source.value(ownBand ? scope.row : 0, resolved.column);
}

void FieldEvaluator::unknown(const FieldPart &part) const
{
    throw ReportError(QStringLiteral("Field [%1] di template %2 tidak dikenal.")
                          .arg(part.text.trimmed(), m_fileLabel));
}
