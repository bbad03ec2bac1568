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

}  // namespace vcl::sql
