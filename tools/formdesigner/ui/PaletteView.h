#pragma once
// The component palette: a tab for each palette page, a button for each
// class on it, drawn with the class's palette bitmap, its tooltip the class
// name. A checked button is the class the next click on the form places.
// The buttons take the keyboard focus, shown by a frame: the arrow keys move
// it along a page, and Enter or Space, like a double click, places the
// class at once (through the placing handler).

#include <QImage>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace formdesigner {

class PaletteView final : public QTabWidget {
public:
    explicit PaletteView(QWidget* parent = nullptr);

    // Reads the pages and classes afresh from the palette.
    void Rebuild();

    std::optional<std::string> ChosenClass() const;
    void ClearChoice();
    // The button of a class, for whoever looks at what the palette shows.
    QToolButton* ButtonOf(const std::string& className) const;
    // Gives the keyboard focus to the first button of the page shown.
    void FocusCurrentPage();
    // The same on the first page, so that the same keys place the same
    // class; on the page last used when `lastUsed`, the user's choice.
    void FocusStartPage(bool lastUsed);
    // What places a class at once; none by default.
    void SetPlacingHandler(std::function<void(const std::string& className)> place) { place_ = std::move(place); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new palette, light or dark, draws the bitmaps anew for its buttons.
    void changeEvent(QEvent* event) override;

private:
    void Choose(QToolButton* button);
    void PlaceNow(QToolButton* button);
    // The button beside this one on its page, `step` buttons on.
    void FocusBeside(QToolButton* button, int step);

    // The buttons' icons from their bitmaps, as the palette, light or dark, shows them.
    void ShowBitmaps();

    std::function<void(const std::string&)> place_;
    std::vector<QToolButton*> buttons_;
    // The bitmap of each button that has one, as its package carries it.
    std::vector<std::pair<QToolButton*, QImage>> bitmaps_;
};

}  // namespace formdesigner
