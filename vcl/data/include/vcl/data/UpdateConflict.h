#pragma once
// What a post does when another user changed the record since it was read:
// the rule both SQL drivers follow, written once. A field this user changed
// and the other did not is this user's; a field the other changed and this
// one did not is theirs; a field both changed to different values is a
// conflict, which the user resolves (posting again keeps this user's value).

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/data/Field.h"
#include "vcl/rtl/Export.h"

namespace vcl {

/// One field that this user and another changed, each in their own way, since the record was read.
struct QUELT_API TFieldConflict {
    String fieldName;
    TFieldValue mine, theirs, original;
};

/// A post refused because another user changed a field this one changed too, since the record was read: naming
/// the first such field, with every one of them. The data set has taken the other user's values as the record's
/// read ones, so that posting again writes this user's values over theirs, and writing theirs into a field takes
/// theirs.
class QUELT_API EUpdateConflict : public EDatabaseError {
public:
    explicit EUpdateConflict(std::vector<TFieldConflict> conflicts);
    ~EUpdateConflict() override;
    const char* ClassName() const noexcept override { return "EUpdateConflict"; }
    const std::vector<TFieldConflict>& Conflicts() const { return conflicts_; }

private:
    std::vector<TFieldConflict> conflicts_;
};

namespace data {

/// The fields of `written` (at `columns` of a record's values) that another user changed to something else than
/// this user did: `read` holds the values as this user read them, `now` as the record holds them now.
QUELT_API std::vector<TFieldConflict> FieldConflicts(const std::vector<const TField*>& written,
                                                     const std::vector<std::size_t>& columns,
                                                     const std::vector<TFieldValue>& read,
                                                     const std::vector<TFieldValue>& now);

/// The errors of a record the other user deleted before this one's post, and of one they changed before this
/// one's delete, of data set `name`.
///@{
QUELT_API EDatabaseError DeletedMeanwhile(const String& name);
QUELT_API EDatabaseError ChangedBeforeDelete(const String& name);
///@}

/// How often a post reads a record again that others keep changing, before it gives up.
inline constexpr int kMergeAttempts = 4;

/// Posts the written fields of a record read as `read` (a driver's row, whose `values` are the record's):
/// `update(read)` writes them where the record still holds the read values of those fields and returns what
/// it wrote, or nullopt when no record matched; then `reread(read)` gives the record as it is now (nullopt when
/// deleted), `seen(now)` makes it the one the edit started from, and the post is tried again over it unless a
/// field conflicts.
template <class Row, class Update, class Reread, class Seen>
auto PostUnlessChanged(const String& name, const std::vector<const TField*>& written,
                       const std::vector<std::size_t>& columns, Row read, Update update, Reread reread, Seen seen) {
    for (int attempt = 1;; ++attempt) {
        if (auto done = update(read)) return std::move(*done);
        std::optional<Row> now = reread(read);
        if (!now) throw DeletedMeanwhile(name);
        std::vector<TFieldConflict> conflicts = FieldConflicts(written, columns, read.values, now->values);
        seen(*now);
        if (!conflicts.empty()) throw EUpdateConflict(std::move(conflicts));
        if (attempt == kMergeAttempts)
            throw EDatabaseError(name + ": other users keep changing the record; nothing was written");
        read = std::move(*now);
    }
}

}  // namespace data
}  // namespace vcl
