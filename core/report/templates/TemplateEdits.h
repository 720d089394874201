#pragma once

#include "DesignerProperties.h"
#include "ReportTemplate.h"

// The designer's structural edits. Each inserts after, removes or moves the selected
// part and returns what should be selected afterwards.
namespace TemplateEdits {

// A new band with one line holding one field; header, data and footer bands take the
// selected band's source, or else the given one.
DesignerSelection addBand(ReportTemplate &report, const DesignerSelection &at, BandKind kind,
                          const QString &fallbackSource);
DesignerSelection addLine(ReportTemplate &report, const DesignerSelection &at);
DesignerSelection addField(ReportTemplate &report, const DesignerSelection &at);
DesignerSelection remove(ReportTemplate &report, const DesignerSelection &at);
// Moves the selected band, line or field one place up (-1) or down (+1) among its
// siblings; the selection is unchanged when it is already at the end.
DesignerSelection move(ReportTemplate &report, const DesignerSelection &at, int step);

} // namespace TemplateEdits
