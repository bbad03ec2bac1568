#pragma once
// What a post does when another user changed the record since it was read:
// the rule both SQL drivers follow, written once. A field this user changed
// and the other did not is this user's; a field the other changed and this
// one did not is theirs; a field both changed to different values is a
// conflict, which the user resolves (posting again keeps this user's value).
// A record the other user deleted is a conflict too, which the user settles
// by keeping the edit as a new record or dropping it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

/// What the user chooses for a field of a conflict: the value this user wrote, the other user's, or the one read.
enum TConflictChoice : std::uint8_t { ccMine, ccTheirs, ccOriginal };

/// The names of TConflictChoice's values as the script language writes them.
inline std::span<const char* const> ConflictChoiceWords() {
    static constexpr const char* words[] = {"mine", "theirs", "original"};
    return words;
}

/// A post refused because another user changed a field this one changed too, since the record was read: naming
/// the first such field, with every one of them. The data set has taken the other user's values as the record's
/// read ones, so that posting again writes this user's values over theirs, and writing theirs into a field takes
/// theirs. Or a post refused because another user deleted the record since it was read (RecordDeleted), with no
/// field.
class QUELT_API EUpdateConflict : public EDatabaseError {
public:
    explicit EUpdateConflict(std::vector<TFieldConflict> conflicts);
    ~EUpdateConflict() override;
    /// The conflict of a record that another user deleted before data set `name` posted it.
    static EUpdateConflict Deleted(const String& name);
    const char* ClassName() const noexcept override { return "EUpdateConflict"; }
    const std::vector<TFieldConflict>& Conflicts() const { return conflicts_; }
    /// The conflict of field `name`; nullptr when it has none.
    const TFieldConflict* Find(std::string_view name) const;
    bool RecordDeleted() const { return deleted_; }

private:
    explicit EUpdateConflict(std::string message);
    std::vector<TFieldConflict> conflicts_;
    bool deleted_ = false;
};

namespace data {

/// The fields of `written` (at `columns` of a record's values) that another user changed to something else than
/// this user did: `read` holds the values as this user read them, `now` as the record holds them now.
QUELT_API std::vector<TFieldConflict> FieldConflicts(const std::vector<const TField*>& written,
                                                     const std::vector<std::size_t>& columns,
                                                     const std::vector<TFieldValue>& read,
                                                     const std::vector<TFieldValue>& now);

/// The error of a record that the other user changed before this one's delete, of data set `name`.
QUELT_API EDatabaseError ChangedBeforeDelete(const String& name);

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
        if (!now) throw EUpdateConflict::Deleted(name);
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
