#include "DataSetRules.h"

namespace vcl::sql {

void CheckClosed(const TDataSet& dataSet) {
    if (dataSet.GetActive() && !dataSet.ComponentState().Contains(csLoading))
        throw EDatabaseError("Cannot change " + dataSet.Name() + " while it is open");
}

void SetNamedParameter(std::vector<std::pair<String, TFieldValue>>& parameters, std::string_view name,
                       const TFieldValue& value) {
    const bool prefixed = !name.empty() && (name[0] == ':' || name[0] == '@' || name[0] == '$');
    const String key = prefixed ? String(name) : ":" + String(name);
    for (auto& [held, old] : parameters)
        if (held == key) {
            old = value;
            return;
        }
    parameters.emplace_back(key, value);
}

std::vector<std::size_t> ComparedColumns(const TDataSet& dataSet, const std::vector<TFieldDef>& schema,
                                         std::vector<std::size_t> columns) {
    if (dataSet.GetVersionField().empty()) return columns;
    for (std::size_t c = 0; c < schema.size(); ++c)
        if (schema[c].name == dataSet.GetVersionField()) return {c};
    // Opening checked that the column is there.
    return columns;
}

}  // namespace vcl::sql
