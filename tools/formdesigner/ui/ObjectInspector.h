#pragma once
// The object inspector: the selected component's published properties on
// the Properties tab and its events on the Events tab, in the host's
// property order, each with the editor of its kind. A value entered runs
// the property's setter at once; then every property is shown afresh, so a
// value the component changed along with it shows too.

#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

#include "DesignDocument.h"
#include "PropertyEditors.h"

namespace formdesigner {

class ObjectInspector final : public QTabWidget {
public:
    struct Hooks {
        std::function<void(const QString&)> refused;  // the message the user should see
        std::function<void()> edited;                 // the form changed
    };
    ObjectInspector(DesignDocument& document, Hooks hooks, QWidget* parent = nullptr);

    // Shows the component's properties; null shows none.
    void Inspect(vcl::TComponent* component);
    // Shows every value afresh.
    void Refresh();

    // The editor widget of a property or event, for whoever drives the
    // inspector as a user does.
    QWidget* EditorOf(std::string_view propertyName) const;
    QTableWidget& PropertiesTable() const { return *properties_; }
    QTableWidget& EventsTable() const { return *events_; }

private:
    struct Row {
        const vcl::PropertyInfo* property;
        std::unique_ptr<PropertyEditor> editor;
    };
    void Commit(const vcl::PropertyInfo& property, const std::string& text);
    void AddRow(QTableWidget& table, const vcl::PropertyInfo& property, const std::vector<std::string>& choices);

    DesignDocument& document_;
    Hooks hooks_;
    vcl::TComponent* component_ = nullptr;
    QTableWidget* properties_;
    QTableWidget* events_;
    std::vector<Row> rows_;
};

}  // namespace formdesigner
