#pragma once
// The dialog that puts a post refused by another user's change to the user:
// for each field both changed, this user's value, the other user's and the
// one read, with a choice between keeping mine and taking theirs; for a
// record the other user deleted, keeping the edit as a new record or
// dropping it. The choices go to the data set's own rules
// (TDataSet::ResolveConflict, KeepAsNewRecord), the same that a script's
// `resolve` uses.

#include <QDialog>
#include <utility>
#include <vector>

#include "vcl/data/DataSet.h"
#include "vcl/rtl/Export.h"

class QButtonGroup;
class QDialogButtonBox;

namespace vclqt {

/// The modal dialog of one conflict. Nothing is chosen for the user: OK stays disabled until every field has
/// its choice. Every value and choice has an accessible name that says it in words; the keyboard reaches each
/// choice with Tab and the arrow keys.
class QUELT_API ConflictDialog final : public QDialog {
public:
    /// The dialog of `conflict`, met by a post of `dataSet`: a row for each field both users changed, or the
    /// choices for a record deleted meanwhile.
    ConflictDialog(const vcl::TDataSet& dataSet, const vcl::EUpdateConflict& conflict, QWidget* parent);

    /// What the user chose, applied to the data set once the dialog is over: the choices written into the fields
    /// (Resolved), the edit made a new record (Resolved), dropped, or nothing (Unresolved: Cancel).
    vcl::TConflictOutcome Apply(vcl::TDataSet& dataSet) const;

private:
    void AddFieldRows(const vcl::EUpdateConflict& conflict);
    void AddDeletedChoices();
    void ChoiceMade();

    QDialogButtonBox* buttons_ = nullptr;
    // Each conflicting field, with its group of two choices (keep mine, take theirs).
    std::vector<std::pair<vcl::String, QButtonGroup*>> choices_;
    enum class Answer { None, KeepAsNew, Drop } answer_ = Answer::None;
};

/// Shows the dialog over `parent` and applies what the user chose: a data set's conflict resolver
/// (vcl::TConflictResolution) for the user's own operations in a window.
QUELT_API vcl::TConflictOutcome AskAboutConflict(QWidget* parent, vcl::TDataSet& dataSet,
                                                 const vcl::EUpdateConflict& conflict);

}  // namespace vclqt
