/*
 * Builds the designer dialog, which has three parts: a tree of the template's bands, lines and
 * fields, a DesignerProperties stack that edits the selected node, and a paged preview. Each tree
 * item stores its band, line and field indices as UserRole data, so a click becomes a
 * DesignerSelection that is passed on to the properties. Structural edits go through
 * TemplateEdits, which returns the node to select next, and structureChanged then rebuilds the
 * whole tree. A property edit only retitles the affected item. Both paths mark the template
 * modified and prepare the preview again from a sample cut to previewRows rows per source.
 */
#include "ReportDesigner.h"

#include "DialogService.h"
#include "NamedWidgets.h"
#include "PageView.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "TemplateEdits.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The preview needs only enough rows to show the layout; big lists would slow typing.
constexpr int previewRows = 100;

// Copies every source cut to its first previewRows rows, and copies every variable unchanged, so
// the preview sees the same sources, columns and variables as the real data.
ReportData previewSample(const ReportData &data)
{
    ReportData sample;
    for (const QString &name : data.sourceNames()) {
        RowSource rows = *data.source(name);
        rows.truncate(previewRows);
        sample.addSource(name, std::move(rows));
    }
    for (const QString &name : data.variableNames())
        sample.setVariable(name, data.variable(name));
    return sample;
}

// Lists the expressions a field can insert. Each source column becomes [source.column] and each
// variable becomes [name], followed by four built-in tokens. For example, a source "sales" with
// columns "qty" and "price" yields [sales.qty] and [sales.price] first.
QStringList fieldChoices(const ReportData &data)
{
    QStringList choices;
    for (const QString &name : data.sourceNames()) {
        for (const QString &column : data.source(name)->columns)
            choices << u'[' + name + u'.' + column + u']';
    }
    for (const QString &name : data.variableNames())
        choices << u'[' + name + u']';
    choices << QStringLiteral("[PAGE]") << QStringLiteral("[PAGES]") << QStringLiteral("[LINE]")
            << QStringLiteral("[COUNT()]");
    return choices;
}

// A band with a source is shown as "caption: source", so two Data bands over different sources can
// be told apart in the tree.
QString bandText(const ReportBand &band)
{
    const QString caption = bandKindCaption(band.kind);
    return band.hasSource() ? caption + QStringLiteral(": ") + band.source : caption;
}

// An empty field text gets placeholder text, so its tree item still has a visible label.
QString fieldText(const ReportField &field)
{
    return field.text.isEmpty() ? QStringLiteral("(kosong)") : field.text;
}

} // namespace

// The sample is truncated once here; the properties, the field choices and every preview all use
// this cut copy.
ReportDesigner::ReportDesigner(ReportTemplate report, const ReportData &sample, QString savePath,
                               QWidget *parent)
    : QDialog(parent), m_template(std::move(report)), m_sample(previewSample(sample)),
      m_savePath(std::move(savePath))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    resize(1200, 760);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeBands"));
    m_tree->setHeaderHidden(true);
    auto *addBandButton = new QToolButton(this);
    addBandButton->setObjectName(QStringLiteral("btnAddBand"));
    addBandButton->setText(QStringLiteral("+ Band"));
    addBandButton->setPopupMode(QToolButton::InstantPopup);
    auto *bandMenu = new QMenu(addBandButton);
    // Each action's object name is "actAddBand_" plus bandKindName. A new band gets the sample's
    // first source name, or an empty QString when there are no sources, because QStringList::value
    // returns a default value for an index out of range.
    for (BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::Header, BandKind::Data,
                          BandKind::Footer, BandKind::Summary, BandKind::PageFooter}) {
        QAction *action = bandMenu->addAction(bandKindCaption(kind));
        action->setObjectName(QStringLiteral("actAddBand_") + bandKindName(kind));
        connect(action, &QAction::triggered, this, [this, kind] {
            structureChanged(TemplateEdits::addBand(m_template, m_selection, kind,
                                                    m_sample.sourceNames().value(0)));
        });
    }
    addBandButton->setMenu(bandMenu);
    auto *addLineButton = plainButton("btnAddLine", QStringLiteral("+ Baris"), this);
    auto *addFieldButton = plainButton("btnAddField", QStringLiteral("+ Field"), this);
    auto *deleteButton = plainButton("btnDelete", QStringLiteral("Hapus"), this);
    auto *upButton = plainButton("btnUp", QStringLiteral("Naik"), this);
    auto *downButton = plainButton("btnDown", QStringLiteral("Turun"), this);
    auto *treeButtons = new QHBoxLayout;
    treeButtons->addWidget(addBandButton);
    for (QPushButton *each : {addLineButton, addFieldButton, deleteButton, upButton, downButton})
        treeButtons->addWidget(each);
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(m_tree);
    leftLayout->addLayout(treeButtons);

    // The properties hold a reference to m_template, so their edits land directly in the template
    // this dialog saves and previews.
    m_properties =
        new DesignerProperties(m_template, m_sample.sourceNames(), fieldChoices(m_sample), this);

    // The view is created without a parent; QScrollArea::setWidget reparents it and takes
    // ownership.
    m_previewView = new PageView;
    m_previewView->setObjectName(QStringLiteral("preview"));
    m_previewView->setZoom(0.6);
    auto *scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setWidget(m_previewView);
    // The spin box counts pages from 1, and the lambda below turns its value into the view's
    // 0-based page index.
    m_previewPage = new QSpinBox(this);
    m_previewPage->setObjectName(QStringLiteral("sbPreviewPage"));
    m_previewPage->setPrefix(QStringLiteral("Halaman "));
    m_previewError = new QLabel(this);
    m_previewError->setObjectName(QStringLiteral("lblPreviewError"));
    m_previewError->setWordWrap(true);
    m_previewError->setStyleSheet(QStringLiteral("color: #b00000"));
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(m_previewPage);
    rightLayout->addWidget(m_previewError);
    rightLayout->addWidget(scroll, 1);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_properties);
    splitter->addWidget(right);
    // Only the preview pane (index 2) stretches, so widening the dialog widens the preview rather
    // than the tree or the editors.
    splitter->setStretchFactor(2, 1);

    auto *saveButton = plainButton("btnSave", QStringLiteral("Simpan"), this);
    auto *closeButton = plainButton("btnClose", QStringLiteral("Tutup"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // rebuildTree and select block the tree's signals, so this connection reacts only to the user
    // changing the current item.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ReportDesigner::treeSelectionChanged);
    connect(addLineButton, &QPushButton::clicked, this,
            [this] { structureChanged(TemplateEdits::addLine(m_template, m_selection)); });
    connect(addFieldButton, &QPushButton::clicked, this,
            [this] { structureChanged(TemplateEdits::addField(m_template, m_selection)); });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { structureChanged(TemplateEdits::remove(m_template, m_selection)); });
    connect(upButton, &QPushButton::clicked, this,
            [this] { structureChanged(TemplateEdits::move(m_template, m_selection, -1)); });
    connect(downButton, &QPushButton::clicked, this,
            [this] { structureChanged(TemplateEdits::move(m_template, m_selection, 1)); });
    connect(m_properties, &DesignerProperties::edited, this, &ReportDesigner::templateEdited);
    connect(m_previewPage, &QSpinBox::valueChanged, this,
            [this](int page) { m_previewView->setPage(page - 1); });
    connect(saveButton, &QPushButton::clicked, this, &ReportDesigner::save);
    connect(closeButton, &QPushButton::clicked, this, &ReportDesigner::reject);

    // The tree must exist before select can find the paper item for the default selection (band
    // -1). setModified(false) comes last, so setup does not count as an edit; it also sets the
    // window title.
    rebuildTree();
    select({});
    refreshPreview();
    setModified(false);
}

// Signals are blocked because clear() and the new items would emit currentItemChanged and
// overwrite m_selection with a transient item. Top-level item 0 is always the paper entry, so band
// i sits at top-level index i + 1, which itemFor relies on. Line labels count from 1.
void ReportDesigner::rebuildTree()
{
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    auto *paper = new QTreeWidgetItem(m_tree, {QStringLiteral("Kertas dan Huruf")});
    paper->setData(0, Qt::UserRole, QVariantList{-1, -1, -1});
    for (int band = 0; band < m_template.bands.size(); ++band) {
        const ReportBand &current = m_template.bands[band];
        auto *bandItem = new QTreeWidgetItem(m_tree, {bandText(current)});
        bandItem->setData(0, Qt::UserRole, QVariantList{band, -1, -1});
        for (int line = 0; line < current.lines.size(); ++line) {
            auto *lineItem =
                new QTreeWidgetItem(bandItem, {QStringLiteral("Baris %1").arg(line + 1)});
            lineItem->setData(0, Qt::UserRole, QVariantList{band, line, -1});
            const auto &fields = current.lines[line].fields;
            for (int field = 0; field < fields.size(); ++field) {
                auto *fieldItem = new QTreeWidgetItem(lineItem, {fieldText(fields[field])});
                fieldItem->setData(0, Qt::UserRole, QVariantList{band, line, field});
            }
        }
    }
    m_tree->expandAll();
}

// Walks the path down the tree and yields nullptr when an index has no item. For example, {2, 0,
// 1} goes to top-level item 3, then its child 0, then that child's child 1.
QTreeWidgetItem *ReportDesigner::itemFor(const DesignerSelection &selection) const
{
    if (selection.band < 0)
        return m_tree->topLevelItem(0);
    QTreeWidgetItem *item = m_tree->topLevelItem(selection.band + 1);
    if (item && selection.line >= 0)
        item = item->child(selection.line);
    if (item && selection.field >= 0)
        item = item->child(selection.field);
    return item;
}

// The tree is updated with its signals blocked, so treeSelectionChanged does not run as well. The
// properties are then told explicitly, so they switch pages exactly once.
void ReportDesigner::select(const DesignerSelection &selection)
{
    m_selection = selection;
    {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(itemFor(selection));
    }
    m_properties->select(selection);
}

// A null current item, such as during clearing, is ignored so the last selection stays. The paper
// item stores -1 for all three indices, which maps back to the page settings.
void ReportDesigner::treeSelectionChanged()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const QVariantList path = item->data(0, Qt::UserRole).toList();
    m_selection = {path.value(0).toInt(), path.value(1).toInt(), path.value(2).toInt()};
    m_properties->select(m_selection);
}

// The tree must be rebuilt before select, because adding, removing or moving nodes shifts the
// indices that itemFor walks.
void ReportDesigner::structureChanged(const DesignerSelection &selection)
{
    rebuildTree();
    select(selection);
    setModified(true);
    refreshPreview();
}

// Only band captions (kind and source) and field texts are shown in the tree, so only those items
// are retitled here. Line and paper labels do not depend on edited values, and the tree keeps its
// current item because it is not rebuilt.
void ReportDesigner::templateEdited()
{
    if (QTreeWidgetItem *item = itemFor(m_selection)) {
        const auto [band, line, field] = m_selection;
        if (band >= 0 && line < 0)
            item->setText(0, bandText(m_template.bands[band]));
        else if (field >= 0)
            item->setText(0, fieldText(m_template.bands[band].lines[line].fields[field]));
    }
    setModified(true);
    refreshPreview();
}

// When preparation throws, m_preview keeps the last good result and the message is shown above it.
// The page range is recomputed either way and is at least 1 when there are no pages; setRange
// clamps the current value, so a preview that shrinks from 5 pages to 3 shows page 3. setPage is
// called afterwards because the value may not have changed.
void ReportDesigner::refreshPreview()
{
    try {
        m_preview = prepareReport(m_template, m_sample, m_savePath);
        m_previewError->clear();
    } catch (const ReportError &error) {
        m_previewError->setText(error.message());
    }
    m_previewPage->setRange(1, std::max<int>(1, int(m_preview.pages.size())));
    m_previewView->setReport(&m_preview);
    m_previewView->setPage(m_previewPage->value() - 1);
}

// The save path's folder is created first, so a new template can be saved where no folder exists
// yet. On failure the message is shown and the modified flag stays set.
bool ReportDesigner::save()
{
    try {
        QDir().mkpath(QFileInfo(m_savePath).absolutePath());
        m_template.saveFile(m_savePath);
    } catch (const ReportError &error) {
        dialogs().error(error.message());
        return false;
    }
    setModified(false);
    return true;
}

// When the template is modified, answering yes saves it first, and a failed save keeps the dialog
// open. Answering no closes the dialog and drops the changes. Both the close button and Escape
// reach this method.
void ReportDesigner::reject()
{
    if (m_modified
        && dialogs().confirm(
            QStringLiteral("Template %1 sudah diubah. Simpan perubahan?").arg(m_savePath))
        && !save())
        return;
    QDialog::reject();
}

// The path is always in the title, and " *" is appended while there are unsaved changes.
void ReportDesigner::setModified(bool modified)
{
    m_modified = modified;
    setWindowTitle(QStringLiteral("Desain Laporan - ") + m_savePath
                   + (modified ? QStringLiteral(" *") : QString()));
}
