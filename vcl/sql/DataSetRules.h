#pragma once
// The rules the data sets of both SQL drivers follow alike: what they refer
// to cannot change while they are open, a query's parameters are known by
// name, and a data set is in its connection's list while it refers to it
// (so that closing the connection closes it).

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/data/DataSet.h"

namespace vcl::sql {

/// Raises EDatabaseError while the data set is open (a form file's reading sets properties before it opens).
void CheckClosed(const TDataSet& dataSet);

/// Sets parameter `name` (`:name`; "name" means the same; SQLite also knows `@name` and `$name`).
void SetNamedParameter(std::vector<std::pair<String, TFieldValue>>& parameters, std::string_view name,
                       const TFieldValue& value);

/// The columns (of `schema`) whose values as read a post's or a delete's WHERE compares: the data set's version
/// column, when it declares one, else `columns`.
std::vector<std::size_t> ComparedColumns(const TDataSet& dataSet, const std::vector<TFieldDef>& schema,
                                         std::vector<std::size_t> columns);

/// Makes `dataSet` refer to `connection` instead of `held`, closed first, and moves it between their lists of
/// data sets (each connection's FDataSets).
template <class DataSet, class Connection>
void Relink(DataSet& dataSet, Connection*& held, Connection* connection) {
    if (connection == held) return;
    dataSet.Close();
    if (held) std::erase(held->FDataSets, &dataSet);
    held = connection;
    if (held) held->FDataSets.push_back(&dataSet);
}

}  // namespace vcl::sql
