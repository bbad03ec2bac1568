#pragma once
// The pane under a shown form that lists the trace lines as they come.

#include <QPlainTextEdit>
#include <string>

#include "vcl/rtl/Export.h"

namespace vclqt {

/// The pane under a shown form that lists the trace lines as they come; a child of the window,
/// on the GUI thread.
class QUELT_API EventLog final : public QPlainTextEdit {
public:
    /// An empty log.
    explicit EventLog(QWidget* parent = nullptr);
    /// Adds a trace line at the end.
    void Append(const std::string& line);
};

}  // namespace vclqt
