#include "vclqt/EventLog.h"

#include <QFontDatabase>

#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
// Older lines go: a long session must not fill the memory.
constexpr int kKeptLines = 5000;
}  // namespace

EventLog::EventLog(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Tab goes round the form's controls, never into the log.
    setFocusPolicy(Qt::NoFocus);
    setMaximumBlockCount(kKeptLines);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void EventLog::Append(const std::string& line) { appendPlainText(ToQt(line)); }

}  // namespace vclqt
