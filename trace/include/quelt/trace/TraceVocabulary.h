#pragma once
// The words of a trace: one line for each thing that happened, in the order
// it happened. The host program's script traces, the window's event log and
// the tests' recorder all write their lines with these functions, so a line
// reads the same wherever it appears.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Graphics.h"
#include "vcl/controls/ModalResult.h"
#include "vcl/controls/PlatformObserver.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/UpdateConflict.h"

namespace quelt::trace {

// What a trace can show. Errors and the answers to `get` are always shown.
enum class TraceCategory { Events, Beep, Caret, Focus, Text, Update, Style, Items, Color, Commands, Data };
inline constexpr std::size_t kTraceCategoryCount = 11;

// The category of a name ("events"), or nothing; and the name of a category.
std::optional<TraceCategory> TraceCategoryFromName(std::string_view name);
std::string_view TraceCategoryName(TraceCategory category);
// Shown until a script or a person chooses otherwise.
bool ShownAtStart(TraceCategory category);

// The lines, by category.
std::string EventLine(std::string_view control, std::string_view event);  // Qty.OnChange
std::string BeepLine();                                                    // beep
std::string FocusLine(std::string_view control);                           // Qty.SetFocus
std::string CaretLine(std::string_view control, int position);             // Qty.SelStart := 2
std::string UpdateLine(std::string_view control);                          // Qty.Update
std::string ColorLine(std::string_view control, vcl::TColor color);        // Qty.Color := clBtnFace
std::string TextLine(std::string_view control, std::string_view text);     // Qty.Text := "12"
std::string StyleLine(std::string_view control, vcl::TComboBoxStyle style);  // Qty.Style := csSimple
std::string ItemIndexLine(std::string_view control, int index);            // Qty.ItemIndex := 1
std::string ItemsLine(std::string_view control, const std::vector<std::string>& items);  // Qty.Items := ("False" "True")
std::string ModalResultLine(std::string_view form, vcl::TModalResult result);  // Order.ModalResult = mrOk
std::string ErrorLine(std::string_view exceptionClass, std::string_view message);      // error EConvertError: ...
std::string CommandLine(std::string_view command);                                     // > type Qty "12a"

// The data lines, which follow a data set's or a data source's event line.
// A record's values are written so that NULL, "" and 0 never read alike:
// NULL bare, a text always in quotes, a number bare, a Boolean True/False.
std::string FieldValueTraceText(const vcl::TField& field);
std::string RecordLine(std::string_view dataSet, std::string_view what,
                       std::span<const std::unique_ptr<vcl::TField>> fields);  // Orders.Posted (ID=1, Note=NULL)
std::string StateLine(std::string_view source, vcl::TDataSetState state);    // Source.State = dsEdit
std::string RecNoLine(std::string_view dataSet, int recNo);                  // Orders.RecNo = 3
// A refused post: the field it concerns (none when empty) and the message.
std::string PostErrorLine(std::string_view dataSet, std::string_view field, std::string_view message);
// A post refused because another user changed the same fields: the record's
// place and, for each field, this user's value, the other's and the one read;
// or because another user deleted the record.
// Orders.Conflict RecNo=1: qty mine=7 theirs=5 original=3; note mine="a" theirs="b" original=NULL
// Orders.Conflict RecNo=1: deleted by another user
std::string ConflictLine(std::string_view dataSet, int recNo, const vcl::EUpdateConflict& conflict);
// An error line that names the field the error concerns:
// error EDatabaseError (Quantity): MESSAGE.
std::string FieldErrorLine(std::string_view exceptionClass, std::string_view field, std::string_view message);

// A platform observer that turns what the platform does into trace lines.
// A line is made only when its category is shown, so a long text written
// while the text category is off costs nothing here. Descendants decide
// where the lines go (Emit) and under which name a control appears (NameOf).
class TraceObserver : public vcl::IPlatformObserver {
public:
    TraceObserver();

    bool Shows(TraceCategory category) const { return shown_[Index(category)]; }
    void Show(TraceCategory category, bool shown) { shown_[Index(category)] = shown; }
    // Every category of what happened; the echo of commands, which is not
    // something that happened, stays as it was chosen.
    void ShowAll();

    // Emits the line that make() returns, only when the category is shown.
    template <class MakeLine>
    void Line(TraceCategory category, MakeLine&& make) {
        if (Shows(category)) Emit(category, make());
    }

    virtual std::string NameOf(const vcl::TComponent& component) const;

    // Each notice that a trace shows as its line: the beep, the focus
    // request, the repaint, the modal result (shown with the events), and the
    // changes of caret, colour, text, style, item index and items. The
    // others (bounds, enabled state, a control made or leaving) are not
    // traced.
    void Notified(const vcl::PlatformNotice& notice) override;

protected:
    virtual void Emit(TraceCategory category, const std::string& line) = 0;

private:
    static std::size_t Index(TraceCategory category) { return static_cast<std::size_t>(category); }

    std::array<bool, kTraceCategoryCount> shown_{};
};

}  // namespace quelt::trace
