/*
 * Edits the ReportTemplate it holds by reference, with one stacked page for each kind of
 * selection: report, band, line or field. The selection is a triple (band, line, index), and the
 * first negative member decides the level. select() stores it, and load() copies the template's
 * values into that page's editors while m_loading is set. Any later editor change runs store(),
 * which writes every editor of the current page back into the template, and then emits edited().
 */
#include "DesignerProperties.h"

#include "Barcode.h"
#include "NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The order matches the addWidget calls in the constructor, so each value is also the stack index
// of its page.
enum Page { ReportPage, BandPage, LinePage, FieldPage };

QDoubleSpinBox *spin(const char *objectName, double minimum, double maximum, const QString &suffix,
                     QWidget *parent)
{
    // Every spin box shows one decimal, and the object name comes from named().
    auto *box = named(new QDoubleSpinBox(parent), objectName);
    box->setRange(minimum, maximum);
    box->setDecimals(1);
    box->setSuffix(suffix);
    return box;
}

} // namespace

DesignerProperties::DesignerProperties(ReportTemplate &report, const QStringList &sources,
                                       const QStringList &fieldChoices, QWidget *parent)
    : QStackedWidget(parent), m_report(report)
{
    // These calls must stay in the order of Page.
    addWidget(buildReportPage());
    addWidget(buildBandPage(sources));
    addWidget(buildLinePage());
    addWidget(buildFieldPage(fieldChoices));
    // load() sets editor values, which fire these same signals. Without the m_loading check, each
    // of those calls would store a half-loaded page into the template.
    const auto changed = [this] {
        if (m_loading)
            return;
        store();
        Q_EMIT edited();
    };
    // findChildren reaches the spin boxes on every page, including the margins and bar height.
    for (QDoubleSpinBox *box : findChildren<QDoubleSpinBox *>())
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    // m_insertChoice is not connected, so choosing a field edits nothing until "Sisipkan" changes
    // m_text.
    for (QLineEdit *edit : {m_fontFamily, m_text, m_fieldFont})
        connect(edit, &QLineEdit::textChanged, this, changed);
    for (QComboBox *combo : {m_bandKind, m_bandSource, m_rule, m_align, m_format, m_barcode})
        connect(combo, &QComboBox::currentTextChanged, this, changed);
    for (QCheckBox *check : {m_bold, m_italic, m_barcodeText})
        connect(check, &QCheckBox::toggled, this, changed);
    // Loads a page and its values before the first outside select().
    select({});
}

QWidget *DesignerProperties::buildReportPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_pageWidth = spin("sbPageWidth", 20, 2000, QStringLiteral(" mm"), page);
    m_pageHeight = spin("sbPageHeight", 20, 5000, QStringLiteral(" mm"), page);
    // The names and captions are paired by index, in the order left, top, right, bottom that
    // load() and store() also use for m_margins.
    const char *marginNames[] = {"sbMarginLeft", "sbMarginTop", "sbMarginRight", "sbMarginBottom"};
    const char *marginCaptions[] = {"Margin Kiri", "Margin Atas", "Margin Kanan", "Margin Bawah"};
    form->addRow(QStringLiteral("Lebar Kertas"), m_pageWidth);
    form->addRow(QStringLiteral("Tinggi Kertas"), m_pageHeight);
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = spin(marginNames[i], 0, 200, QStringLiteral(" mm"), page);
        form->addRow(QLatin1String(marginCaptions[i]), m_margins[i]);
    }
    m_fontFamily = named(new QLineEdit(page), "eFontFamily");
    m_fontSize = spin("sbFontSize", 4, 72, QStringLiteral(" pt"), page);
    form->addRow(QStringLiteral("Huruf"), m_fontFamily);
    form->addRow(QStringLiteral("Ukuran Huruf"), m_fontSize);
    return page;
}

QWidget *DesignerProperties::buildBandPage(const QStringList &sources)
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_bandKind = named(new QComboBox(page), "cbBandKind");
    for (BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::Header, BandKind::Data,
                          BandKind::Footer, BandKind::Summary, BandKind::PageFooter})
        m_bandKind->addItem(bandKindCaption(kind), int(kind));
    m_bandSource = named(new QComboBox(page), "cbBandSource");
    // Editable, so a source not in the list can be typed in.
    m_bandSource->setEditable(true);
    m_bandSource->addItems(sources);
    form->addRow(QStringLiteral("Jenis Band"), m_bandKind);
    form->addRow(QStringLiteral("Sumber Data"), m_bandSource);
    return page;
}

QWidget *DesignerProperties::buildLinePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_rule = named(new QComboBox(page), "cbRule");
    m_rule->addItems({QStringLiteral("Tanpa Garis"), QStringLiteral("Garis Atas"),
                      QStringLiteral("Garis Bawah"), QStringLiteral("Garis Atas dan Bawah")});
    form->addRow(QStringLiteral("Garis"), m_rule);
    return page;
}

QWidget *DesignerProperties::buildFieldPage(const QStringList &fieldChoices)
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_text = named(new QLineEdit(page), "eText");
    form->addRow(QStringLiteral("Teks"), m_text);

    m_insertChoice = named(new QComboBox(page), "cbInsertField");
    m_insertChoice->addItems(fieldChoices);
    auto *insert = new QPushButton(QStringLiteral("Sisipkan"), page);
    insert->setObjectName(QStringLiteral("btnInsertField"));
    // This keeps the button from acting as the dialog's default button on Enter.
    insert->setAutoDefault(false);
    connect(insert, &QPushButton::clicked, this,
            [this] { m_text->insert(m_insertChoice->currentText()); });
    auto *insertRow = new QHBoxLayout;
    insertRow->addWidget(m_insertChoice, 1);
    insertRow->addWidget(insert);
    form->addRow(QStringLiteral("Field"), insertRow);

    m_width = spin("sbWidth", 0, 2000, QStringLiteral(" mm"), page);
    // The minimum, 0, shows this text instead of "0 mm".
    m_width->setSpecialValueText(QStringLiteral("Sisa baris"));
    form->addRow(QStringLiteral("Lebar"), m_width);
    m_align = named(new QComboBox(page), "cbAlign");
    m_align->addItem(QStringLiteral("Kiri"), int(Qt::AlignLeft));
    m_align->addItem(QStringLiteral("Tengah"), int(Qt::AlignHCenter));
    m_align->addItem(QStringLiteral("Kanan"), int(Qt::AlignRight));
    form->addRow(QStringLiteral("Rata"), m_align);
    m_format = named(new QComboBox(page), "cbFormat");
    m_format->setEditable(true);
    // The empty first item stands for no format. The box is editable, so other formats can be
    // typed.
    m_format->addItems({QString(), QStringLiteral("#,##0"), QStringLiteral("#,##0.00"),
                        QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd/mm/yyyy hh:nn")});
    form->addRow(QStringLiteral("Format"), m_format);
    m_fieldFont = named(new QLineEdit(page), "eFieldFont");
    m_fieldFont->setPlaceholderText(QStringLiteral("huruf laporan"));
    form->addRow(QStringLiteral("Huruf"), m_fieldFont);
    m_fieldSize = spin("sbFieldSize", 0, 72, QStringLiteral(" pt"), page);
    // At 0, the size shows this text instead of "0 pt".
    m_fieldSize->setSpecialValueText(QStringLiteral("ukuran laporan"));
    form->addRow(QStringLiteral("Ukuran Huruf"), m_fieldSize);
    m_bold = named(new QCheckBox(page), "chkBold");
    m_bold->setText(QStringLiteral("Tebal"));
    m_italic = named(new QCheckBox(page), "chkItalic");
    m_italic->setText(QStringLiteral("Miring"));
    auto *style = new QHBoxLayout;
    style->addWidget(m_bold);
    style->addWidget(m_italic);
    form->addRow(QString(), style);
    m_barcode = named(new QComboBox(page), "cbBarcode");
    // Item 0 stands for no barcode. store() writes an empty barcode for it, and load() maps an
    // empty one back to it.
    m_barcode->addItem(QStringLiteral("(teks)"));
    m_barcode->addItems(barcodeSymbologies());
    form->addRow(QStringLiteral("Barcode"), m_barcode);
    m_barHeight = spin("sbBarHeight", 1, 100, QStringLiteral(" mm"), page);
    form->addRow(QStringLiteral("Tinggi Bar"), m_barHeight);
    m_barcodeText = named(new QCheckBox(QStringLiteral("Teks di bawah bar"), page), "chkBarcodeText");
    form->addRow(QString(), m_barcodeText);
    return page;
}

void DesignerProperties::select(const DesignerSelection &selection)
{
    m_selection = selection;
    load();
}

ReportField *DesignerProperties::field()
{
    // A field pointer only when band, line and field are all chosen. The indices are used as they
    // are, without checks against the template's lists.
    const auto [band, line, index] = m_selection;
    if (band < 0 || line < 0 || index < 0)
        return nullptr;
    return &m_report.bands[band].lines[line].fields[index];
}

void DesignerProperties::load()
{
    m_loading = true;
    const auto [band, line, index] = m_selection;
    if (band < 0) {
        setCurrentIndex(ReportPage);
        m_pageWidth->setValue(m_report.page.width);
        m_pageHeight->setValue(m_report.page.height);
        const double margins[] = {m_report.page.marginLeft, m_report.page.marginTop,
                                  m_report.page.marginRight, m_report.page.marginBottom};
        for (int i = 0; i < 4; ++i)
            m_margins[i]->setValue(margins[i]);
        m_fontFamily->setText(m_report.fontFamily);
        m_fontSize->setValue(m_report.fontSize);
    } else if (line < 0) {
        setCurrentIndex(BandPage);
        const ReportBand &current = m_report.bands[band];
        m_bandKind->setCurrentIndex(m_bandKind->findData(int(current.kind)));
        m_bandSource->setCurrentText(current.source);
        // The source box is enabled only for band kinds that have a source.
        m_bandSource->setEnabled(current.hasSource());
    } else if (index < 0) {
        setCurrentIndex(LinePage);
        const ReportLine &current = m_report.bands[band].lines[line];
        // Index = ruleAbove + 2 * ruleBelow: none 0, above 1, below 2, both 3, which is the order
        // of the combo's items.
        m_rule->setCurrentIndex(int(current.ruleAbove) + 2 * int(current.ruleBelow));
    } else {
        setCurrentIndex(FieldPage);
        const ReportField &current = *field();
        m_text->setText(current.text);
        m_width->setValue(current.width);
        // Only the horizontal bits are looked up, so a vertical flag on the field does not stop
        // the match.
        m_align->setCurrentIndex(m_align->findData(int(current.align & Qt::AlignHorizontal_Mask)));
        m_format->setCurrentText(current.format);
        m_fieldFont->setText(current.fontFamily);
        m_fieldSize->setValue(current.fontSize);
        m_bold->setChecked(current.bold);
        m_italic->setChecked(current.italic);
        m_barcode->setCurrentIndex(
            current.barcode.isEmpty() ? 0 : std::max(0, m_barcode->findText(current.barcode)));
        m_barHeight->setValue(current.barHeight);
        m_barcodeText->setChecked(current.barcodeText);
    }
    m_loading = false;
}

void DesignerProperties::store()
{
    // Writes every editor of the current page, not only the one that changed.
    const auto [band, line, index] = m_selection;
    if (band < 0) {
        m_report.page.width = m_pageWidth->value();
        m_report.page.height = m_pageHeight->value();
        m_report.page.marginLeft = m_margins[0]->value();
        m_report.page.marginTop = m_margins[1]->value();
        m_report.page.marginRight = m_margins[2]->value();
        m_report.page.marginBottom = m_margins[3]->value();
        m_report.fontFamily = m_fontFamily->text().trimmed();
        m_report.fontSize = m_fontSize->value();
    } else if (line < 0) {
        ReportBand &current = m_report.bands[band];
        current.kind = BandKind(m_bandKind->currentData().toInt());
        // Kinds without a source clear it, so the band does not keep a stale name.
        current.source = current.hasSource() ? m_bandSource->currentText().trimmed() : QString();
        // Re-checked here because the kind may just have changed.
        m_bandSource->setEnabled(current.hasSource());
    } else if (index < 0) {
        ReportLine &current = m_report.bands[band].lines[line];
        // Bit 1 sets ruleAbove and bit 2 sets ruleBelow; index 3 sets both.
        current.ruleAbove = m_rule->currentIndex() & 1;
        current.ruleBelow = m_rule->currentIndex() & 2;
    } else {
        ReportField &current = *field();
        current.text = m_text->text();
        current.width = m_width->value();
        // Only the combo's horizontal value is written, so any vertical flags the field had are
        // dropped.
        current.align = Qt::Alignment(m_align->currentData().toInt());
        current.format = m_format->currentText().trimmed();
        current.fontFamily = m_fieldFont->text().trimmed();
        current.fontSize = m_fieldSize->value();
        current.bold = m_bold->isChecked();
        current.italic = m_italic->isChecked();
        // Item 0, "(teks)", stores an empty barcode.
        current.barcode = m_barcode->currentIndex() > 0 ? m_barcode->currentText() : QString();
        current.barHeight = m_barHeight->value();
        current.barcodeText = m_barcodeText->isChecked();
    }
}
