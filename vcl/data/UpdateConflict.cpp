#include "vcl/data/UpdateConflict.h"

namespace vcl {

EUpdateConflict::EUpdateConflict(std::vector<TFieldConflict> conflicts)
    : EDatabaseError(
          [&] {
              std::string message = "Another user changed this record since it was read:";
              for (const TFieldConflict& conflict : conflicts)
                  message += " field '" + conflict.fieldName + "' is now '" + FieldValueText(conflict.theirs) +
                             "' (it was '" + FieldValueText(conflict.original) + "', yours is '" +
                             FieldValueText(conflict.mine) + "');";
              message.back() = '.';
              return message;
          }(),
          conflicts.empty() ? std::string() : std::string(conflicts.front().fieldName)),
      conflicts_(std::move(conflicts)) {}

EUpdateConflict::EUpdateConflict(std::string message) : EDatabaseError(std::move(message)), deleted_(true) {}

EUpdateConflict::~EUpdateConflict() = default;

EUpdateConflict EUpdateConflict::Deleted(const String& name) {
    return EUpdateConflict(name + ": the record was deleted by another user since it was read");
}

const TFieldConflict* EUpdateConflict::Find(std::string_view name) const {
    for (const TFieldConflict& conflict : conflicts_)
        if (conflict.fieldName == name) return &conflict;
    return nullptr;
}

namespace data {

std::vector<TFieldConflict> FieldConflicts(const std::vector<const TField*>& written,
                                           const std::vector<std::size_t>& columns,
                                           const std::vector<TFieldValue>& read, const std::vector<TFieldValue>& now) {
    std::vector<TFieldConflict> conflicts;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const TFieldValue& theirs = now[columns[i]];
        const TFieldValue& was = read[columns[i]];
        if (theirs != was && theirs != written[i]->Value())
            conflicts.push_back({written[i]->FieldName(), written[i]->Value(), theirs, was});
    }
    return conflicts;
}

EDatabaseError ChangedBeforeDelete(const String& name) {
    return EDatabaseError(name + ": another user changed this record since it was read, so it was not deleted; "
                          "Refresh shows it as it is now, and deleting it again deletes that");
}

}  // namespace data
}  // namespace vcl
