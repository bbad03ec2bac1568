#pragma once
// TDataSet: an open cursor over records, with a current record whose fields
// a program or a data-aware control reads and writes. A data set is in one
// state at a time: inactive, browsing, editing the current record, or
// inserting a new one. Edits are buffered: Cancel brings the values read
// back, a new record makes no row until Post, and Post writes the whole
// record in one transaction or nothing of it.
//
// The class is the rules; a descendant for a database supplies the records
// (its Internal... functions).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "vcl/classes/Component.h"
#include "vcl/classes/Event.h"
#include "vcl/data/Field.h"
#include "vcl/data/UpdateConflict.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TDataSource;

/// Makes the dialogs follow their data (SetDialogDataRule): accepting a dialog (mrOk) posts every data set of its form
/// (or linked by one of its data sources) that is editing or inserting, a refused post keeping the dialog open;
/// dismissing it (mrCancel, Escape) cancels them. A data set that opens installs the rules; calling it again changes
/// nothing.
QUELT_API void InstallDialogDataRules();

enum TDataSetState : std::uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert };

/// The names of TDataSetState's members, as traces write them.
inline std::span<const char* const> EnumMemberNames(TDataSetState) {
    static constexpr const char* names[] = {"dsInactive", "dsBrowse", "dsEdit", "dsInsert"};
    return names;
}

/// What a data set tells the data sources linked to it.
enum class TDataEvent : std::uint8_t {
    /// Opened or closed: the fields are new or gone.
    ActiveChanged,
    /// The state changed (browse, edit, insert).
    StateChanged,
    /// Another record is current, or the current one was read again.
    RecordChanged,
    /// One field of the current record was written.
    FieldChanged,
    /// A post is about to write the record: the controls write what they hold.
    UpdateData,
    /// A post was refused (PostError() says why), on the field the error names, or on none: the control bound to
    /// that field takes the user there. The record stays in its edit or insert state.
    PostRefused,
};

/// The record a post writes, as the data set hands it to its descendant: a new one, or the current one with the
/// fields that were written (Modified) since it was read.
struct QUELT_API TPostRequest {
    bool inserting = false;
    /// The record edited; for a new record, the current record's place when it was begun.
    int index = -1;
    std::span<const std::unique_ptr<TField>> fields;
};

/// What became of a post refused by a conflict once the user was asked: unresolved (the post raises, the record
/// stays in edit with everything written), resolved (the choices are in the fields, or the edit became a new
/// record: the post tries again), or dropped (the user let the edit go: the data set cancelled it).
enum class TConflictOutcome : std::uint8_t { Unresolved, Resolved, Dropped };

/// While it lives, a post refused because another user changed or deleted the record asks `resolver` before it
/// raises: the window's dialog, while the user's own operation runs. They nest; the innermost is asked. Without
/// one (a script, a program), the post raises EUpdateConflict and the program chooses with ResolveConflict,
/// KeepAsNewRecord or Cancel.
class QUELT_API TConflictResolution {
public:
    using Resolver = std::function<TConflictOutcome(TDataSet&, const EUpdateConflict&)>;
    explicit TConflictResolution(Resolver resolver);
    ~TConflictResolution();
    TConflictResolution(const TConflictResolution&) = delete;
    TConflictResolution& operator=(const TConflictResolution&) = delete;
    /// The resolver in force; nullptr for none.
    static const Resolver* Current();

private:
    Resolver resolver_;
    TConflictResolution* outer_;
};

/// An open cursor over records, with a current record and the state rules above. Navigation, Insert and Edit
/// post a pending edit first. Raises EDatabaseError for what the state does not allow and for what the database
/// refuses; after a refused post the record stays in its edit or insert state with every value written, the
/// data set tells OnPostError first, and PostError() says what was refused while that handler runs.
class QUELT_API TDataSet : public TComponent {
    VCL_CLASS(TDataSet, TComponent)

public:
    /// Closes, and leaves the data sources linked to it without a data set.
    ~TDataSet() override;

    void Open();
    /// Drops a pending edit.
    void Close();
    bool GetActive() const;
    void SetActive(bool value);
    TDataSetState State() const { return FState; }

    /// The current record's columns, in the order of the table or query.
    ///@{
    std::span<const std::unique_ptr<TField>> Fields() const { return FFields; }
    TField* FindField(std::string_view name) const;
    /// Raises EDatabaseError for a name that no field has.
    TField& FieldByName(std::string_view name) const;
    ///@}

    /// Moves the current record. Bof after a move that could not go back further, or to the first record; Eof
    /// after one that could not go on; both on an empty data set. MoveBy returns how far it moved.
    ///@{
    void First();
    void Prior();
    void Next();
    void Last();
    int MoveBy(int distance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    ///@}
    /// The current record's number from 1; 0 when there is none (empty, or a record being inserted).
    int RecNo() const;
    int RecordCount() const;
    /// Makes the first record whose field has this value current; false, and nothing moves, when none has it.
    virtual bool Locate(std::string_view fieldName, const TFieldValue& value);

    /// Begins editing the current record; on an empty data set, inserts.
    void Edit();
    /// Begins a new record with every field NULL, then OnNewRecord may give defaults; Append is the same (the
    /// record's place is the database's order once posted).
    ///@{
    void Insert();
    void Append();
    ///@}
    /// Writes the record being edited or inserted; nothing in browse state. Afterwards the posted record is
    /// current, as the database read it back (its new key and defaults included).
    void Post();
    /// Drops the pending edit: the fields read back their values, a new record goes.
    void Cancel();
    /// Deletes the current record (a record being inserted is cancelled); the next one becomes current.
    void Delete();
    /// Reads the record count and the current record again.
    void Refresh();

    /// Whether its records can be edited, inserted and deleted: it is open and has a field that can be written.
    /// A descendant says no as well for what its database will not take.
    virtual bool CanModify() const;

    /// The error a refused post raised, while OnPostError runs; nullptr otherwise.
    const EDatabaseError* PostError() const { return FPostError; }

    /// The conflict that refused the last post, until the user settles it: nullptr when there is none (a post
    /// that went through, Cancel, Close and a new record forget it).
    const EUpdateConflict* UpdateConflict() const { return FConflict.get(); }
    /// Chooses the value of a field of the conflict: ccMine keeps what this user wrote (posting again writes it
    /// over theirs), ccTheirs writes the other user's value, ccOriginal the one read. Raises EDatabaseError when the
    /// conflict has no such field. The one rule for every way of choosing (the script's, the window's dialog).
    void ResolveConflict(std::string_view fieldName, TConflictChoice choice);
    /// After a post refused because another user deleted the record: the edit becomes a new record holding every
    /// value the record held, this user's changes included, so that the next post inserts it. Raises
    /// EDatabaseError when the conflict pending is no deleted record.
    void KeepAsNewRecord();

    /// The integer column that numbers the record's versions; empty for none. When it names one, a post of an edit
    /// matches the record by its key and the version read (not the values of the fields written) and adds one to
    /// it, and a delete matches the key and the version: a record whose version moved on changed since it was read
    /// and meets the same merge and conflict rules. The data set writes the column; to the program it is read
    /// only. Raises EDatabaseError while open.
    ///@{
    const String& GetVersionField() const { return FVersionField; }
    void SetVersionField(const String& value);
    ///@}

    /// The data set's events: before and after a post, before a delete, after the current record changed, a
    /// refused post, a new record begun.
    ///@{
    VCL_PUBLISHED(bool, Active, Reads(&Self::GetActive), Writes(&Self::SetActive), Default(false));
    VCL_PUBLISHED(String, VersionField, Reads(&Self::GetVersionField), Writes(&Self::SetVersionField), Default(""));
    VCL_PUBLISHED(TNotifyEvent, BeforePost, Reads(&Self::FBeforePost), Writes(&Self::FBeforePost));
    VCL_PUBLISHED(TNotifyEvent, AfterPost, Reads(&Self::FAfterPost), Writes(&Self::FAfterPost));
    VCL_PUBLISHED(TNotifyEvent, BeforeDelete, Reads(&Self::FBeforeDelete), Writes(&Self::FBeforeDelete));
    VCL_PUBLISHED(TNotifyEvent, AfterScroll, Reads(&Self::FAfterScroll), Writes(&Self::FAfterScroll));
    VCL_PUBLISHED(TNotifyEvent, OnPostError, Reads(&Self::FOnPostError), Writes(&Self::FOnPostError));
    VCL_PUBLISHED(TNotifyEvent, OnNewRecord, Reads(&Self::FOnNewRecord), Writes(&Self::FOnNewRecord));
    ///@}

    void Loaded() override;

protected:
    /// What a descendant supplies. InternalOpen returns the columns, InternalRead fills one value a field of
    /// record `index` (from 0) and returns false past the end, InternalPost writes all of the request or
    /// nothing and returns the index the record has then. Each raises EDatabaseError for what it cannot do.
    ///@{
    virtual std::vector<TFieldDef> InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual int InternalRecordCount() = 0;
    virtual bool InternalRead(int index, std::vector<TFieldValue>& values) = 0;
    virtual int InternalPost(const TPostRequest& request) = 0;
    virtual void InternalDelete(int index) = 0;
    ///@}
    /// The values of record `index` where the descendant holds them, valid until its next read or post, or
    /// nullptr past the end: the fields copy them from there, with no buffer between. By default they are
    /// read through InternalRead into a buffer of the data set's.
    virtual const std::vector<TFieldValue>* InternalValues(int index);
    /// Drops whatever the descendant holds of records read before: Refresh reads them anew.
    virtual void InternalRefresh() {}
    /// Raises EDatabaseError when the data set is not open.
    void CheckActive() const;

private:
    friend class TField;
    friend class TDataSource;
    void BeforeFieldWrite(const TField& field) const;
    void FieldWritten(TField& field);
    // Posts a pending edit, as moving on does.
    void CheckBrowseMode();
    // Makes record `index` current (clamped to the records there are) and
    // reads it; ReadCurrent tells the links, LoadCurrent does not.
    void ReadCurrent(int index);
    void LoadCurrent(int index);
    void SetState(TDataSetState state);
    void Tell(TDataEvent event, TField* field = nullptr);
    void Scrolled();
    void CheckRequired() const;
    // A post refused: tells the links and OnPostError, keeps a conflict for the user, and asks the resolver in
    // force about it.
    TConflictOutcome Refused(const EDatabaseError& error);
    void Fire(const TNotifyEvent& event) {
        if (event) event(this);
    }

    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<TFieldValue> FRead;
    std::vector<TDataSource*> FSources;
    TDataSetState FState = dsInactive;
    bool FStreamedActive = false;
    int FCount = 0;
    // The current record from 0; -1 when there is none.
    int FIndex = -1;
    bool FBof = true;
    bool FEof = true;
    const EDatabaseError* FPostError = nullptr;
    std::unique_ptr<EUpdateConflict> FConflict;
    String FVersionField;
    TNotifyEvent FBeforePost, FAfterPost, FBeforeDelete, FAfterScroll, FOnPostError, FOnNewRecord;
};

}  // namespace vcl
