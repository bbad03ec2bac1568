#pragma once
// The object inspector: the primary selected component's published
// properties on the Properties tab and its events on the Events tab, in the
// host's property order, each with the editor of its kind. A value entered
// runs the property's setter at once; then every property is shown afresh,
// so a value the component changed along with it shows too. It observes the
// document: a change of the selection builds the rows anew, a change of the
// inspected component's values shows them afresh, other changes pass by.

#include <QTabWidget>
#include <QTableWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignDocument.h"
#include "PropertyEditors.h"
#include "UserPrompts.h"

namespace formdesigner {

class ObjectInspector final : public QTabWidget, private DesignObserver {
public:
    // A value refused is told through the prompts.
    ObjectInspector(DesignDocument& document, UserPrompts& prompts, QWidget* parent = nullptr);
    ~ObjectInspector() override;

    // Builds the rows anew: the registered classes, and with them the
    // methods events may name, may have changed.
    void Rebuild();
    // How often every value was shown afresh, for whoever checks that one
    // change costs one.
    int Updates() const { return updates_; }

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
    void FormReleasing() override { component_ = nullptr; }
    void DesignChanged(const DesignChange& change) override;
    // Shows the component's properties; null shows none.
    void Inspect(vcl::TComponent* component);
    // Shows every value afresh.
    void Refresh();
    void Commit(const vcl::PropertyInfo& property, const std::string& text);
    // The message of a value refused, else nothing.
    std::optional<std::string> Apply(const vcl::PropertyInfo& property, const std::string& text);
    void AddRow(QTableWidget& table, const vcl::PropertyInfo& property, const std::vector<std::string>& choices);

    DesignDocument& document_;
    UserPrompts& prompts_;
    vcl::TComponent* component_ = nullptr;
    QTableWidget* properties_;
    QTableWidget* events_;
    std::vector<Row> rows_;
    int updates_ = 0;
};

}  // namespace formdesigner
