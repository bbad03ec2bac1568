#pragma once
// Data-aware forms at design time, free of Qt: the columns of a designed
// data set read from its live database, the field names a data-aware
// control's DataField offers, and a column placed as a labelled, bound
// control.
//
// The designed components are never opened: opening a connection would
// change what the form stores (Connected, Active) and could write to the
// database. The columns are read through copies of the data set and of
// what it refers to (its connection), made outside the form from their
// stored text, with the connection opened for reading only and never
// created; a relative database file is found beside the form file, as the
// running form finds it.
//
// What the designer knows of data-aware classes are the data layer's
// property names, never a class of a package: a control is data-aware when
// it publishes a DataSource reference and a DataField text, a connection
// is told ReadOnly when it publishes it, and a control bound to a column takes DataType, Min, Max, CheckMin
// and CheckMax from the column where it publishes them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DesignDocument.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/DataSource.h"

namespace formdesigner {

inline constexpr const char* kDataSourceProperty = "DataSource";
inline constexpr const char* kDataFieldProperty = "DataField";

// The columns read from a live database; when they could not be read, none
// and the reason, in words for the user.
struct LiveFields {
    std::vector<vcl::TFieldDef> fields;
    std::string problem;
};

// The data set whose columns the component is about: a data set itself, a
// data source's data set, a data-aware control's source's data set; null
// when there is none.
vcl::TDataSet* DataSetOf(const vcl::TComponent& component);

// The columns of the data set as its database has them now. `formPath` is
// the form file's path (empty for a form never saved: a relative database
// file is then taken from the working folder). Never raises for what the
// database or the data set refuse: they are the problem told.
LiveFields ReadLiveFields(const vcl::TDataSet& dataSet, const std::string& formPath);

// Whether the component's property names a column of its data source: a
// DataField text beside a DataSource reference.
bool NamesAField(const vcl::TComponent& component, const vcl::PropertyInfo& property);

// The column names that the component's DataField may take, read live;
// none and the reason when its data source has no data set or that does
// not open.
LiveFields FieldChoices(const vcl::TComponent& component, const std::string& formPath);

// The first class on the palette that can be bound to a column (it
// publishes a DataSource reference and a DataField text); none when no
// package brings one.
std::optional<std::string> BoundControlClass();

// The first component of the form whose FocusControl is the control (its
// label); null for none.
vcl::TComponent* FocusingLabel(const vcl::TForm& form, const vcl::TComponent& control);

// The first data source of the form that shows the data set; null for none.
vcl::TDataSource* SourceShowing(const vcl::TForm& form, const vcl::TDataSet& dataSet);

// Where a labelled control for a column goes, from its corner: the label
// first, the control beside it.
inline constexpr std::int32_t kFieldLabelWidth = 96;
inline constexpr std::int32_t kFieldControlOffset = 104;
inline constexpr std::int32_t kFieldLabelDrop = 4;

// Places a label and a control of BoundControlClass for the column, with
// the block's top left corner at the point of the parent (the form when
// none): the control bound to the data set through the first data source
// that shows it (one made beside the data set when none does), DataField
// the column, its type and bounds from the column; the label's Caption the
// column's name and its FocusControl the control. The control is selected.
// One step to undo. Raises vcl::Exception when no
// class can be bound, or what a class raises; then nothing stays.
vcl::TComponent& PlaceBoundField(DesignDocument& document, vcl::TDataSet& dataSet, const vcl::TFieldDef& field,
                                 std::int32_t left, std::int32_t top, vcl::TWinControl* parent = nullptr);

// The same at the first free spot of the form for the whole block.
vcl::TComponent& PlaceBoundFieldAtFreeSpot(DesignDocument& document, vcl::TDataSet& dataSet,
                                           const vcl::TFieldDef& field);

// How a column shows in a field list: its name, its kind, its length or
// precision, its bounds and whether it is required ("qty  integer 1..99
// required").
std::string FieldSummary(const vcl::TFieldDef& field);

}  // namespace formdesigner
