#pragma once
// The component palette: a tab for each palette page, a button for each
// class on it, drawn with the class's palette bitmap, its tooltip the class
// name. A checked button is the class the next click on the form places.

#include <QTabWidget>
#include <QToolButton>
#include <optional>
#include <string>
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

private:
    void Choose(QToolButton* button);

    std::vector<QToolButton*> buttons_;
};

}  // namespace formdesigner
