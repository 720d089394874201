#pragma once

#include "ReportTemplate.h"

#include <QStackedWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// What the designer has selected: the page settings (band -1), a band, a line or a field.
struct DesignerSelection {
    int band = -1;
    int line = -1;
    int field = -1;

    friend bool operator==(const DesignerSelection &, const DesignerSelection &) = default;
};

// The editors of the designer's right side: one page for the paper and font, a band,
// a line, and a field. Every change goes straight into the template and is announced.
class DesignerProperties final : public QStackedWidget {
    Q_OBJECT
public:
    DesignerProperties(ReportTemplate &report, const QStringList &sources,
                       const QStringList &fieldChoices, QWidget *parent = nullptr);

    void select(const DesignerSelection &selection);

Q_SIGNALS:
    void edited();

private:
    QWidget *buildReportPage();
    QWidget *buildBandPage(const QStringList &sources);
    QWidget *buildLinePage();
    QWidget *buildFieldPage(const QStringList &fieldChoices);
    void load();
    void store();
    ReportField *field();

    ReportTemplate &m_report;
    DesignerSelection m_selection;
    bool m_loading = false;

    QDoubleSpinBox *m_pageWidth = nullptr;
    QDoubleSpinBox *m_pageHeight = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
    QLineEdit *m_fontFamily = nullptr;
    QDoubleSpinBox *m_fontSize = nullptr;

    QComboBox *m_bandKind = nullptr;
    QComboBox *m_bandSource = nullptr;

    QComboBox *m_rule = nullptr;

    QLineEdit *m_text = nullptr;
    QComboBox *m_insertChoice = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QComboBox *m_align = nullptr;
    QComboBox *m_format = nullptr;
    QLineEdit *m_fieldFont = nullptr;
    QDoubleSpinBox *m_fieldSize = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QComboBox *m_barcode = nullptr;
    QDoubleSpinBox *m_barHeight = nullptr;
    QCheckBox *m_barcodeText = nullptr;
};
