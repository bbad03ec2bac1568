#include "vcl/data/DataSet.h"

#include <algorithm>

#include "vcl/data/DataSource.h"
#include "vcl/rtl/Locale.h"

namespace vcl {
namespace {
TConflictResolution* innermostResolution = nullptr;
}  // namespace

TConflictResolution::TConflictResolution(Resolver resolver)
    : resolver_(std::move(resolver)), outer_(innermostResolution) {
    innermostResolution = this;
}

TConflictResolution::~TConflictResolution() { innermostResolution = outer_; }

const TConflictResolution::Resolver* TConflictResolution::Current() {
    return innermostResolution ? &innermostResolution->resolver_ : nullptr;
}

TDataSet::~TDataSet() {
    // A descendant has closed its cursor in its own destructor; what is left
    // is to let go of the fields and the sources.
    FFields.clear();
    FState = dsInactive;
    for (TDataSource* source : std::vector<TDataSource*>(FSources)) source->DataSetGoing();
}

bool TDataSet::GetActive() const {
    return ComponentState().Contains(csLoading) ? FStreamedActive : FState != dsInactive;
}

void TDataSet::SetActive(bool value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = value;
        return;
    }
    if (value)
        Open();
    else
        Close();
}

void TDataSet::Loaded() {
    Inherited::Loaded();
    // Opened once the references it needs (its connection) are resolved.
    if (FStreamedActive) Open();
}

void TDataSet::Open() {
    if (FState != dsInactive) return;
    // A form that shows an open data set posts and cancels it as a dialog.
    InstallDialogDataRules();
    std::vector<TFieldDef> defs = InternalOpen();
    try {
        if (!FVersionField.empty()) {
            const auto version = std::find_if(defs.begin(), defs.end(), [&](const TFieldDef& def) { return def.name == FVersionField; });
            if (version == defs.end() || version->type != ftInteger)
                throw EDatabaseError(Name() + ": the version field '" + FVersionField + "' is no integer column of the records",
                                     FVersionField);
            // The data set numbers the versions; nobody else writes them.
            version->readOnly = true;
            version->required = false;
        }
        for (TFieldDef& def : defs) FFields.push_back(std::make_unique<TField>(*this, std::move(def)));
        FCount = InternalRecordCount();
    } catch (...) {
        FFields.clear();
        InternalClose();
        throw;
    }
    FState = dsBrowse;
    // The links hear of the opening with the first record read.
    LoadCurrent(0);
    FBof = true;
    Tell(TDataEvent::ActiveChanged);
    Scrolled();
}

void TDataSet::Close() {
    if (FState == dsInactive) return;
    FState = dsInactive;
    FConflict.reset();
    InternalClose();
    FFields.clear();
    FCount = 0;
    FIndex = -1;
    FBof = FEof = true;
    Tell(TDataEvent::ActiveChanged);
}

void TDataSet::CheckActive() const {
    if (FState == dsInactive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

TField* TDataSet::FindField(std::string_view name) const {
    for (const auto& field : FFields)
        if (field->FieldName() == name) return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    if (TField* field = FindField(name)) return *field;
    throw EDatabaseError(Name() + ": Field '" + String(name) + "' not found", String(name));
}

void TDataSet::ReadCurrent(int index) {
    LoadCurrent(index);
    // Every box that shows the record uses the same decimal character.
    const TLocaleReadOnce localeReadOnce;
    Tell(TDataEvent::RecordChanged);
}

const std::vector<TFieldValue>* TDataSet::InternalValues(int index) {
    // One buffer for every record read: its texts keep their room from one
    // record to the next.
    FRead.resize(FFields.size());
    return InternalRead(index, FRead) ? &FRead : nullptr;
}

void TDataSet::LoadCurrent(int index) {
    FIndex = FCount == 0 ? -1 : std::clamp(index, 0, FCount - 1);
    const std::vector<TFieldValue>* values = FIndex < 0 ? nullptr : InternalValues(FIndex);
    if (!values) {
        // Fewer records than counted: another writer deleted some.
        if (FIndex >= 0) FCount = InternalRecordCount();
        FIndex = FCount == 0 ? -1 : std::min(FIndex, FCount - 1);
        if (FIndex >= 0) values = InternalValues(FIndex);
    }
    // Copied into the values the fields hold, whose texts keep their room
    // from one record to the next.
    static const TFieldValue kNull;
    for (std::size_t i = 0; i < FFields.size(); ++i)
        FFields[i]->Load(values && i < values->size() ? (*values)[i] : kNull);
    // Only a move that tried to go past an end sets Bof or Eof; the caller says.
    FBof = FEof = FCount == 0;
}

void TDataSet::Scrolled() { Fire(FAfterScroll); }

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) Post();
}

void TDataSet::First() {
    CheckBrowseMode();
    ReadCurrent(0);
    FBof = true;
    Scrolled();
}

void TDataSet::Last() {
    CheckBrowseMode();
    ReadCurrent(FCount - 1);
    FEof = true;
    Scrolled();
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    if (distance == 0) return 0;
    const int from = FIndex;
    const long long target = static_cast<long long>(FIndex) + distance;
    const int to = FCount == 0 ? -1 : static_cast<int>(std::clamp<long long>(target, 0, FCount - 1));
    if (to != from) ReadCurrent(to);
    FBof = FCount == 0 || target < 0;
    FEof = FCount == 0 || target > FCount - 1;
    if (to != from) Scrolled();
    return to - from;
}

int TDataSet::RecNo() const { return FState == dsInsert || FIndex < 0 ? 0 : FIndex + 1; }

int TDataSet::RecordCount() const { return FCount; }

bool TDataSet::CanModify() const {
    return FState != dsInactive && std::any_of(FFields.begin(), FFields.end(), [](const auto& f) { return !f->ReadOnly(); });
}

bool TDataSet::Locate(std::string_view fieldName, const TFieldValue& value) {
    CheckBrowseMode();
    TField& field = FieldByName(fieldName);
    const auto column = static_cast<std::size_t>(
        std::find_if(FFields.begin(), FFields.end(), [&](const auto& f) { return f.get() == &field; }) - FFields.begin());
    const String wanted = FieldValueText(value);
    const bool wantNull = std::holds_alternative<std::monostate>(value);
    std::vector<TFieldValue> values(FFields.size());
    for (int index = 0; index < FCount; ++index) {
        if (!InternalRead(index, values)) break;
        const bool isNull = std::holds_alternative<std::monostate>(values[column]);
        if (isNull == wantNull && FieldValueText(values[column]) == wanted) {
            ReadCurrent(index);
            Scrolled();
            return true;
        }
    }
    return false;
}

void TDataSet::SetState(TDataSetState state) {
    if (state == FState) return;
    FState = state;
    Tell(TDataEvent::StateChanged);
}

void TDataSet::Edit() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) return;
    if (FCount == 0) {
        Insert();
        return;
    }
    SetState(dsEdit);
}

void TDataSet::Insert() {
    CheckBrowseMode();
    FConflict.reset();
    for (const auto& field : FFields) field->Load(std::monostate{});
    SetState(dsInsert);
    Tell(TDataEvent::RecordChanged);
    Fire(FOnNewRecord);
}

void TDataSet::Append() { Insert(); }

void TDataSet::CheckRequired() const {
    for (const auto& field : FFields) {
        // A new record's untouched column gets the database's default.
        const bool untouchedNew = FState == dsInsert && !field->Modified() && !field->DefaultExpression().empty();
        if (field->Required() && field->IsNull() && !untouchedNew)
            throw RequiredValueError(field->FieldName());
    }
}

void TDataSet::Post() {
    CheckActive();
    if (FState != dsEdit && FState != dsInsert) return;
    Tell(TDataEvent::UpdateData);
    Fire(FBeforePost);
    int posted = FIndex;
    for (;;) {
        try {
            CheckRequired();
            posted = InternalPost(TPostRequest{FState == dsInsert, FIndex, FFields});
            break;
        } catch (const EDatabaseError& error) {
            const TConflictOutcome outcome = Refused(error);
            if (outcome == TConflictOutcome::Dropped) return;
            if (outcome == TConflictOutcome::Unresolved) throw;
        }
    }
    FConflict.reset();
    FCount = InternalRecordCount();
    FState = dsBrowse;
    ReadCurrent(posted);
    Tell(TDataEvent::StateChanged);
    Fire(FAfterPost);
}

TConflictOutcome TDataSet::Refused(const EDatabaseError& error) {
    const auto* conflict = dynamic_cast<const EUpdateConflict*>(&error);
    if (conflict) FConflict = std::make_unique<EUpdateConflict>(*conflict);
    FPostError = &error;
    try {
        Tell(TDataEvent::PostRefused, FindField(error.FieldName()));
        Fire(FOnPostError);
    } catch (...) {
        FPostError = nullptr;
        throw;
    }
    FPostError = nullptr;
    const TConflictResolution::Resolver* resolver = TConflictResolution::Current();
    if (!conflict || !resolver || !*resolver) return TConflictOutcome::Unresolved;
    // The resolver's own copy: settling the conflict lets go of the data set's. The user may let the edit go
    // from the dialog, which cancels it.
    const EUpdateConflict asked = *FConflict;
    const TConflictOutcome outcome = (*resolver)(*this, asked);
    if (outcome == TConflictOutcome::Dropped && (FState == dsEdit || FState == dsInsert)) Cancel();
    return outcome;
}

void TDataSet::ResolveConflict(std::string_view fieldName, TConflictChoice choice) {
    const TFieldConflict* conflict = FConflict ? FConflict->Find(fieldName) : nullptr;
    if (!conflict)
        throw EDatabaseError(Name() + ": no conflict is pending on field '" + String(fieldName) + "'", String(fieldName));
    // Mine is what the field holds: the record read again is the edit's start, so posting writes it over theirs.
    if (choice == ccTheirs) FieldByName(fieldName).SetValue(conflict->theirs);
    else if (choice == ccOriginal) FieldByName(fieldName).SetValue(conflict->original);
}

void TDataSet::KeepAsNewRecord() {
    if (!FConflict || !FConflict->RecordDeleted() || FState != dsEdit)
        throw EDatabaseError(Name() + ": no record deleted by another user is being edited");
    FConflict.reset();
    // The record as this user sees it, read values and edits alike, goes in whole; what the database fills in
    // itself (a read-only column) is left to it.
    std::vector<TFieldValue> held;
    for (const auto& field : FFields) held.push_back(field->Value());
    SetState(dsInsert);
    for (std::size_t i = 0; i < FFields.size(); ++i) {
        TField& field = *FFields[i];
        field.Load(std::monostate{});
        if (!field.ReadOnly() && !std::holds_alternative<std::monostate>(held[i])) field.SetValue(held[i]);
    }
    Tell(TDataEvent::RecordChanged);
}

void TDataSet::SetVersionField(const String& value) {
    if (FState != dsInactive) throw EDatabaseError("Cannot change " + Name() + " while it is open");
    FVersionField = value;
}

void TDataSet::Cancel() {
    CheckActive();
    if (FState != dsEdit && FState != dsInsert) return;
    FConflict.reset();
    FState = dsBrowse;
    ReadCurrent(FIndex);
    Tell(TDataEvent::StateChanged);
}

void TDataSet::Delete() {
    CheckActive();
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FIndex < 0) throw EDatabaseError("Cannot perform this operation on an empty dataset");
    Fire(FBeforeDelete);
    InternalDelete(FIndex);
    FCount = InternalRecordCount();
    FState = dsBrowse;
    ReadCurrent(FIndex);
    Tell(TDataEvent::StateChanged);
    Scrolled();
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    InternalRefresh();
    FCount = InternalRecordCount();
    ReadCurrent(FIndex);
}

void TDataSet::BeforeFieldWrite(const TField&) const {
    if (FState != dsEdit && FState != dsInsert) throw EDatabaseError("Dataset not in edit or insert mode");
}

void TDataSet::FieldWritten(TField& field) { Tell(TDataEvent::FieldChanged, &field); }

void TDataSet::Tell(TDataEvent event, TField* field) {
    // By index: a source may leave while it is told.
    for (std::size_t i = 0; i < FSources.size(); ++i) FSources[i]->DataEvent(event, field);
}

}  // namespace vcl
