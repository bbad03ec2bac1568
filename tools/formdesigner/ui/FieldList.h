#pragma once
// The field list: the columns of the data set the selection is about (a
// data set, a data source, a data-aware control), read from its live
// database each time it is shown, with what kept them from being read.
// Dragging a column onto the form places a labelled control bound to it;
// Enter (or a double click) places one at a free spot of the form. It
// observes the document: a change of the selection, or of the values of the
// data set shown or of what it refers to, reads the columns afresh.

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <optional>
#include <string>

#include "DataForms.h"
#include "DesignDocument.h"
#include "UserPrompts.h"

class QMimeData;

namespace formdesigner {

// A column as a drag holds it: the data set's name on the form, the column's name.
struct DraggedColumn {
    std::string dataSet;
    std::string field;
};
QMimeData* FieldDragData(const DraggedColumn& column);
std::optional<DraggedColumn> DraggedField(const QMimeData& data);

class FieldList final : public QWidget, private DesignObserver {
public:
    // A placing refused is told through the prompts.
    FieldList(DesignDocument& document, UserPrompts& prompts, QWidget* parent = nullptr);
    ~FieldList() override;

    QListWidget& Columns() const { return *columns_; }
    // What the list says above the columns: the data set's name, or why it
    // shows none.
    QString Status() const { return status_->text(); }
    // The data set shown; null for none.
    vcl::TDataSet* Shown() const { return shown_; }
    // How often the columns were read, for whoever checks that a change
    // that does not concern them reads none.
    int Reads() const { return reads_; }
    // Places the column of that row at a free spot of the form.
    void PlaceRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormReleasing() override;
    void DesignChanged(const DesignChange& change) override;
    void Show(vcl::TDataSet* dataSet);

    DesignDocument& document_;
    UserPrompts& prompts_;
    QLabel* status_;
    QListWidget* columns_;
    vcl::TDataSet* shown_ = nullptr;
    LiveFields live_;
    // The form file's path when the columns were last read.
    std::string shownPath_;
    int reads_ = 0;
};

}  // namespace formdesigner
