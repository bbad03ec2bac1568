#pragma once
// The pane under a shown form that lists the trace lines as they come.

#include <QPlainTextEdit>
#include <string>

namespace vclqt {

class EventLog final : public QPlainTextEdit {
public:
    explicit EventLog(QWidget* parent = nullptr);
    void Append(const std::string& line);
};

}  // namespace vclqt
