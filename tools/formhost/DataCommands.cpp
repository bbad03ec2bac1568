// open, close, param, first, prior, next, last, moveby, locate, edit (of a
// data set), insert, append, post, resolve, cancel, delete, refresh, field, record:
// what a program does with the form's database and its data sets.

#include "ScriptLanguage.h"
#include "ScriptError.h"
#include "ScriptSession.h"
#include "quelt/hostshared/ValueText.h"
#include <algorithm>

#include "vcl/data/DataSet.h"
#include "vcl/data/UpdateConflict.h"
#include "vcl/postgres/PostgresConnection.h"
#include "vcl/postgres/PostgresDataSet.h"
#include "vcl/sqlite/SQLiteConnection.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace formhost::commands {
namespace {
constexpr std::string_view kNull = "NULL";
constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";

vcl::TDataSet& DataSet(const CommandCall& call) {
    vcl::TComponent& component = call.session.Control(call.args[0]);
    auto* dataSet = dynamic_cast<vcl::TDataSet*>(&component);
    if (!dataSet) throw ScriptError(call.args[0].text + " is not a data set");
    return *dataSet;
}

vcl::TSQLiteDataSet& SQLiteDataSet(const CommandCall& call) {
    auto* dataSet = dynamic_cast<vcl::TSQLiteDataSet*>(&DataSet(call));
    if (!dataSet) throw ScriptError(call.args[0].text + " is not an SQLite data set");
    return *dataSet;
}

// A name the database knows (a file, a table, a field): any text, which
// goes to the database as a value or a quoted name, never as SQL.
const std::string& NameText(const Word& word, const char* what) {
    if (word.kind != WordKind::Bare && word.kind != WordKind::Quoted)
        throw ScriptError(std::string(what) + " is a text, not " + word.text);
    return word.text;
}

// A value as a program hands it to a field: NULL, True or False, a whole
// number, a decimal number in the "." form (kept exact), or a text in quotes.
vcl::TFieldValue FieldValue(const Word& word) {
    if (word.kind == WordKind::Quoted) return vcl::String(word.text);
    if (word.kind == WordKind::Bare) {
        if (word.text == kNull) return std::monostate{};
        if (word.text == kTrue) return true;
        if (word.text == kFalse) return false;
        if (auto whole = hostshared::ParseWholeNumber(word.text)) return std::int64_t{*whole};
        if (auto decimal = vcl::TDecimal::Parse(word.text)) return *decimal;
    }
    throw ScriptError("a field value is NULL, True, False, a number or a quoted text, not " + WrittenForm(word));
}

// A field that the script names, as it names a property: a name that the
// open data set has no field of is the script's fault. A closed data set
// has no fields to name; what it raises then is the data set's to say.
const std::string& FieldName(const vcl::TDataSet& dataSet, const Word& word) {
    const std::string& name = NameText(word, "a field name");
    if (dataSet.State() != vcl::dsInactive && !dataSet.FindField(name))
        throw ScriptError(dataSet.Name() + " has no field " + WrittenForm(word));
    return name;
}

}  // namespace

void Open(const CommandCall& call) {
    vcl::TComponent& component = call.session.Control(call.args[0]);
    const bool named = call.args.size() > 1;
    if (auto* connection = dynamic_cast<vcl::TSQLiteConnection*>(&component)) {
        if (named) connection->DatabaseName = NameText(call.args[1], "a database file");
        connection->Open();
        return;
    }
    // A server is named by its connection string, which `set` gives.
    if (auto* connection = dynamic_cast<vcl::TPostgresConnection*>(&component)) {
        if (named) throw ScriptError(call.args[0].text + " is named by its ConnectionString, not by open");
        connection->Open();
        return;
    }
    if (named) {
        const std::string& table = NameText(call.args[1], "a table name");
        if (auto* postgres = dynamic_cast<vcl::TPostgresDataSet*>(&component)) postgres->TableName = table;
        else SQLiteDataSet(call).TableName = table;
    }
    DataSet(call).Open();
}

void Close(const CommandCall& call) {
    vcl::TComponent& component = call.session.Control(call.args[0]);
    if (auto* connection = dynamic_cast<vcl::TSQLiteConnection*>(&component)) {
        connection->Close();
        return;
    }
    if (auto* connection = dynamic_cast<vcl::TPostgresConnection*>(&component)) {
        connection->Close();
        return;
    }
    DataSet(call).Close();
}

void Param(const CommandCall& call) {
    SQLiteDataSet(call).SetParam(NameText(call.args[1], "a parameter name"), FieldValue(call.args[2]));
}

void First(const CommandCall& call) { DataSet(call).First(); }
void Prior(const CommandCall& call) { DataSet(call).Prior(); }
void Next(const CommandCall& call) { DataSet(call).Next(); }
void Last(const CommandCall& call) { DataSet(call).Last(); }
void MoveBy(const CommandCall& call) { DataSet(call).MoveBy(ScriptSession::IntArgument(call.args[1], "a distance")); }

void Locate(const CommandCall& call) {
    vcl::TDataSet& dataSet = DataSet(call);
    const bool found = dataSet.Locate(FieldName(dataSet, call.args[1]), FieldValue(call.args[2]));
    call.session.Trace().Always(call.session.Trace().NameOf(dataSet) + ".Locate = " +
                                std::string(found ? kTrue : kFalse));
}

void EditRecord(const CommandCall& call) { DataSet(call).Edit(); }
void Insert(const CommandCall& call) { DataSet(call).Insert(); }
void Append(const CommandCall& call) { DataSet(call).Append(); }
void Post(const CommandCall& call) { DataSet(call).Post(); }

void Resolve(const CommandCall& call) {
    vcl::TDataSet& dataSet = DataSet(call);
    const vcl::EUpdateConflict* conflict = dataSet.UpdateConflict();
    if (call.args.size() == 2) {
        // A record the other user deleted: kept as a new record, or the edit dropped.
        const std::string& choice = call.args[1].text;
        if (call.args[1].kind != WordKind::Bare || (choice != "new" && choice != "drop"))
            throw ScriptError("a choice for a deleted record is new or drop, not " + WrittenForm(call.args[1]));
        if (!conflict || !conflict->RecordDeleted())
            throw ScriptError(dataSet.Name() + " has no record deleted by another user to keep or drop");
        if (choice == "new") dataSet.KeepAsNewRecord();
        else dataSet.Cancel();
        return;
    }
    const std::string& name = FieldName(dataSet, call.args[1]);
    const auto words = vcl::ConflictChoiceWords();
    const auto word = std::find(words.begin(), words.end(), call.args[2].text);
    if (call.args[2].kind != WordKind::Bare || word == words.end())
        throw ScriptError("a choice is mine, theirs or original, not " + WrittenForm(call.args[2]));
    if (!conflict || !conflict->Find(name))
        throw ScriptError(dataSet.Name() + " has no conflict on field " + WrittenForm(call.args[1]));
    dataSet.ResolveConflict(name, static_cast<vcl::TConflictChoice>(word - words.begin()));
}
void Cancel(const CommandCall& call) { DataSet(call).Cancel(); }
void Delete(const CommandCall& call) { DataSet(call).Delete(); }
void Refresh(const CommandCall& call) { DataSet(call).Refresh(); }

void Field(const CommandCall& call) {
    vcl::TDataSet& dataSet = DataSet(call);
    const std::string& name = FieldName(dataSet, call.args[1]);
    // The line's own faults first: a value of bad syntax is one even when
    // the data set is closed.
    const vcl::TFieldValue value = FieldValue(call.args[2]);
    dataSet.FieldByName(name).SetValue(value);
}

void Record(const CommandCall& call) {
    vcl::TDataSet& dataSet = DataSet(call);
    call.session.Trace().Always(
        quelt::trace::RecordLine(call.session.Trace().NameOf(dataSet), "Record", dataSet.Fields()));
}

}  // namespace formhost::commands
