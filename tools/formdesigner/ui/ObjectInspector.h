#pragma once
// The object inspector: what the selected components share, their
// published properties on the Properties tab and their events on the Events
// tab, in the host's property order, each with the editor of its kind. A
// value shows when every selected component has it, else the editor is
// blank; a value entered is written into each of them at once (one step to
// undo), and then every value is shown afresh, so a value a component
// changed along with it shows too. A value that differs from its declared
// default shows in bold, and the row's context menu resets it. A filter
// line keeps the rows whose names hold its text. It observes the document:
// a change of the selection builds the rows anew, a change of an inspected
// component's values shows them afresh (of a move, only its bounds), other
// changes pass by. Under the events, a line names the handlers a program
// that loads the form needs, and which of them are new since it was saved.

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignDocument.h"
#include "HandlerNeeds.h"
#include "PropertyEditors.h"
#include "UserPrompts.h"

class QMenu;

namespace formdesigner {

class ObjectInspector final : public QTabWidget, private DesignObserver {
public:
    // A value refused is told through the prompts.
    ObjectInspector(DesignDocument& document, UserPrompts& prompts, QWidget* parent = nullptr);
    ~ObjectInspector() override;

    // Builds the rows anew: the registered classes, and with them the
    // methods events may name, may have changed.
    void Rebuild();
    // How often the values were shown afresh (all of them, or a moved
    // control's bounds), for whoever checks that one change costs one.
    int Updates() const { return updates_; }
    // How many rows read their value afresh, for whoever checks that a
    // move reads only the rows it changed.
    std::uint64_t RowsRead() const { return rowsRead_; }

    // The editor widget of a property or event, for whoever drives the
    // inspector as a user does; null for a row not shown.
    QWidget* EditorOf(std::string_view propertyName) const;
    QTableWidget& PropertiesTable() const { return *properties_; }
    // The keys into the properties, on the row that was current (the first
    // when none was): typing a property's name goes on from there.
    void FocusProperties();
    QTableWidget& EventsTable() const { return *events_; }
    QLineEdit& Filter() const { return *filter_; }
    // The line of the handlers the form needs, under the events.
    QLabel& HandlersLine() const { return *handlersLine_; }
    // The context menu open on a row, while it is open.
    QMenu* RowMenu() const { return rowMenu_; }

private:
    struct Row {
        const vcl::PropertyInfo* property;  // the primary component's
        QTableWidget* table;
        int index;
        std::unique_ptr<PropertyEditor> editor;
        // It names a column of a data set (DataField).
        bool namesField = false;
    };
    void FormReleasing() override { inspected_ = Selection(); }
    void DesignChanged(const DesignChange& change) override;
    bool TouchesInspected(const DesignChange& change) const;
    // Shows what the selection shares; an empty one shows nothing.
    void Inspect(const Selection& selection);
    // Shows every value afresh, or only the bounds.
    void Refresh(bool boundsOnly = false);
    // What the lists of the form's methods and controls offer now.
    void OfferChoices();
    std::vector<std::string> ChoicesOf(const vcl::PropertyInfo& property) const;
    void ApplyFilter();
    void ShowRowMenu(QTableWidget& table, const QPoint& at);
    void Commit(const vcl::PropertyInfo& property, const std::string& text);
    // The message of a value refused, else nothing.
    std::optional<std::string> Apply(const vcl::PropertyInfo& property, const std::string& text);
    void Reset(const vcl::PropertyInfo& property);
    // Tells a refusal; shows the values afresh when nothing changed, since
    // the editor still shows what was typed, not what the component kept.
    void Report(std::uint64_t revisionBefore, const std::optional<std::string>& refused);
    void AddRow(QTableWidget& table, const vcl::PropertyInfo& property);
    // The handlers the form needs now, and which are new.
    void ShowHandlerNeeds();
    // A column name's row: the columns of the primary's data set read
    // live, or why there are none, told on the editor.
    void OfferFields(Row& row);

    DesignDocument& document_;
    UserPrompts& prompts_;
    Selection inspected_;
    QTableWidget* properties_;
    QTableWidget* events_;
    QLineEdit* filter_;
    QLabel* handlersLine_;
    HandlerNeeds handlerNeeds_;
    QMenu* rowMenu_ = nullptr;
    std::vector<Row> rows_;
    // The form file's path when the columns were last offered.
    std::string shownPath_;
    int updates_ = 0;
    std::uint64_t rowsRead_ = 0;
};

}  // namespace formdesigner
