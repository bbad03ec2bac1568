#pragma once
// What a user sees of a beep: the frame of the control that beeped flashes
// for a moment. Most desktops silence the bell; the control's refusal of a
// keystroke should not pass unseen.

#include <QTimer>
#include <QWidget>

namespace vclqt {

class BeepCue final : public QWidget {
public:
    /// How long the frame shows.
    static constexpr int kFlashMs = 200;

    /// Lies over the surface's peers; shown only while it flashes.
    explicit BeepCue(QWidget& surface);
    /// A frame around `control`, a widget on the same surface.
    void Flash(const QWidget& control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
};

}  // namespace vclqt
