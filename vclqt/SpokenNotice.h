#pragma once
// The words of an announcement shown for a moment beneath the control it is
// about, as a notification: the showing of one is what a screen reader on
// Qt's AT-SPI bridge speaks (the bridge hands it a changed description as
// an object, not as text, and Orca speaks nothing of that), and a sighted
// user reads the same words.

#include <QLabel>
#include <QTimer>

namespace vclqt {

class SpokenNotice final : public QLabel {
public:
    /// How long the words show.
    static constexpr int kShownMs = 3000;

    /// The notice of the window `window`: made there the first time.
    static SpokenNotice& Of(QWidget& window);
    /// Shows `words` beneath `control`, a widget of the same window, as a
    /// new notification even when the same words show already.
    void Tell(const QString& words, const QWidget& control);

private:
    explicit SpokenNotice(QWidget& window);
    QTimer timer_;
};

}  // namespace vclqt
