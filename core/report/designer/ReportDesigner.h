#pragma once

#include "DesignerProperties.h"
#include "PreparedReport.h"
#include "ReportData.h"
#include "ReportTemplate.h"

#include <QDialog>

class PageView;
class QLabel;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// The template designer: the bands, lines and fields of a template in a tree, their
// texts, expressions, widths, fonts and formats on the right, and a live preview with
// the rows the window handed over. "Simpan" writes the template file.
class ReportDesigner final : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(ReportTemplate report, const ReportData &sample, QString savePath,
                   QWidget *parent = nullptr);

    const ReportTemplate &reportTemplate() const { return m_template; }
    bool isModified() const { return m_modified; }
    // The preview as last filled without an error.
    const PreparedReport &preview() const { return m_preview; }

    void select(const DesignerSelection &selection);
    // Writes the template file; false after the message was shown.
    bool save();

    void reject() override;

private:
    void rebuildTree();
    QTreeWidgetItem *itemFor(const DesignerSelection &selection) const;
    void treeSelectionChanged();
    void templateEdited();
    void structureChanged(const DesignerSelection &selection);
    void refreshPreview();
    void setModified(bool modified);

    ReportTemplate m_template;
    ReportData m_sample;
    QString m_savePath;
    DesignerSelection m_selection;
    bool m_modified = false;
    PreparedReport m_preview;

    QTreeWidget *m_tree = nullptr;
    DesignerProperties *m_properties = nullptr;
    PageView *m_previewView = nullptr;
    QSpinBox *m_previewPage = nullptr;
    QLabel *m_previewError = nullptr;
};
