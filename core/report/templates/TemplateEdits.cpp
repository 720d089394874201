/*
 * Applies the designer's structural edits to a ReportTemplate in place, each addressed by a
 * DesignerSelection whose band, line and field indexes are -1 when unset. Adds insert just after
 * the selected item, or append when nothing is selected at that level; remove and move act on the
 * deepest level that is set. Each edit returns the selection that follows from it. Only negative
 * indexes are checked, so any index that is set must already be in range for the template.
 */
#include "TemplateEdits.h"

namespace {

ReportField newField()
{
    ReportField field;
    field.text = QStringLiteral("Teks");
    return field;
}

ReportLine newLine()
{
    ReportLine line;
    line.fields << newField();
    return line;
}

// Swaps the item at index with the one step places away and moves index along with it. A negative
// index, or a target outside the list, changes nothing and returns false: index 0 with step -1
// gives target -1, so the list stays as it is.
template <typename List> bool moveWithin(List &list, int &index, int step)
{
    const int target = index + step;
    if (index < 0 || target < 0 || target >= list.size())
        return false;
    list.swapItemsAt(index, target);
    index = target;
    return true;
}

} // namespace

namespace TemplateEdits {

DesignerSelection addBand(ReportTemplate &report, const DesignerSelection &at, BandKind kind,
                          const QString &fallbackSource)
{
    ReportBand band{kind, {}, {newLine()}};
    if (band.hasSource()) {
        // An added header, data or footer band joins the selected band's row source, so a band
        // added after a data band reads the same rows. An empty source there, or no selected band,
        // takes fallbackSource.
        const QString current = at.band >= 0 ? report.bands[at.band].source : QString();
        band.source = current.isEmpty() ? fallbackSource : current;
    }
    // With band 2 selected the new band goes in at index 3; with no band selected it is appended.
    const int index = at.band >= 0 ? at.band + 1 : int(report.bands.size());
    report.bands.insert(index, band);
    return {index, -1, -1};
}

DesignerSelection addLine(ReportTemplate &report, const DesignerSelection &at)
{
    if (at.band < 0)
        return at;
    auto &lines = report.bands[at.band].lines;
    const int index = at.line >= 0 ? at.line + 1 : int(lines.size());
    lines.insert(index, newLine());
    return {at.band, index, -1};
}

DesignerSelection addField(ReportTemplate &report, const DesignerSelection &at)
{
    if (at.band < 0)
        return at;
    auto &lines = report.bands[at.band].lines;
    // A band with no lines gets an empty one first, so there is a line to take the field.
    if (lines.isEmpty())
        lines << ReportLine{};
    // Without a selected line the field goes into the band's last line.
    const int line = at.line >= 0 ? at.line : int(lines.size()) - 1;
    auto &fields = lines[line].fields;
    const int index = at.field >= 0 ? at.field + 1 : int(fields.size());
    fields.insert(index, newField());
    return {at.band, line, index};
}

DesignerSelection remove(ReportTemplate &report, const DesignerSelection &at)
{
    const auto [band, line, field] = at;
    if (band < 0)
        return at;
    if (line < 0) {
        report.bands.removeAt(band);
        // The selection falls back to the band before the removed one, or to nothing when band 0
        // was removed.
        return {band > 0 ? band - 1 : -1, -1, -1};
    }
    if (field < 0) {
        report.bands[band].lines.removeAt(line);
        return {band, -1, -1};
    }
    report.bands[band].lines[line].fields.removeAt(field);
    return {band, line, -1};
}

DesignerSelection move(ReportTemplate &report, const DesignerSelection &at, int step)
{
    // These are copies; moveWithin updates only the index of the level being moved, so the
    // returned selection follows the moved item.
    auto [band, line, field] = at;
    if (band < 0)
        return at;
    if (line < 0)
        moveWithin(report.bands, band, step);
    else if (field < 0)
        moveWithin(report.bands[band].lines, line, step);
    else
        moveWithin(report.bands[band].lines[line].fields, field, step);
    return {band, line, field};
}

} // namespace TemplateEdits
