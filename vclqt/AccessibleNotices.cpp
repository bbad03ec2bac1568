#include "vclqt/AccessibleNotices.h"

#include <utility>

namespace vclqt {
namespace {
AccessibleListener& Listener() {
    static AccessibleListener listener;
    return listener;
}
}  // namespace

void TellAssistiveTechnology(QAccessibleEvent& event) {
    QAccessible::updateAccessibility(&event);
    TellListener(event);
}

void TellListener(const QAccessibleEvent& event) {
    if (Listener()) Listener()(event);
}

AccessibleListener SetAccessibleListener(AccessibleListener listener) {
    return std::exchange(Listener(), std::move(listener));
}

}  // namespace vclqt
