// The example form as the window paints it, checked by its pixels.

#include <QImage>
#include <QPixmap>

#include "WindowFixture.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FileIO.h"
#include "vcl/classes/FormStreaming.h"
#include "vclqt/ColorRoles.h"

namespace quelt::testing {
namespace {

// Loads the example form into the fixture's form and shows it. The tests then set properties on
// the controls and judge the result by the pixels cut from a grab of the whole window.
class ScreenshotTest : public WindowFixture {
protected:
    void SetUp() override {
        vcl::RegisterClass<TQueltDataEntry>();
        // ReadComponents looks handlers up through FindMethod, so the handler has to be registered
        // before the form is read.
        form->RegisterMethod("TraceOnChange", [](vcl::TObject*) {});
        const std::string text = vcl::ReadTextFile(QUELT_EXAMPLE_FORM, 1 << 20);
        auto methods = [this](const std::string& name) { return form->FindMethod(name); };
        vcl::forms::ReadComponents(vcl::forms::ParseForm(text, QUELT_EXAMPLE_FORM), *form, methods, QUELT_EXAMPLE_FORM);
        Show();
    }

    TQueltDataEntry& Control(const char* name) { return *dynamic_cast<TQueltDataEntry*>(form->FindComponent(name)); }

    // The control's part of the window's picture.
    QImage Picture(const TQueltDataEntry& box) {
        QWidget& widget = Peer(box).Widget();
        const QImage whole = window.grab().toImage();
        const qreal scale = whole.devicePixelRatio();
        // Widget positions are in logical units, the grabbed image in device pixels: at a ratio of
        // 2, a box at (10, 20) sized 100 by 30 is cut at (20, 40), sized 200 by 60.
        const QRect area(widget.mapTo(&window, QPoint(0, 0)) * scale, widget.size() * scale);
        // One format without alpha, so that comparing two pictures compares only their colours.
        return whole.copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // The share of the picture's pixels in the colour.
    static double ShareOf(const QImage& picture, const QColor& color) {
        long matching = 0;
        // Only exact matches count; smoothed edges of the text fall outside the share, so the
        // tests ask for more than half and not for all.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) == color) ++matching;
        return static_cast<double>(matching) / (picture.width() * picture.height());
    }
};

TEST_F(ScreenshotTest, ADisabledControlShowsItsDisabledColor) {
    TQueltDataEntry& note = Control("Note");
    ASSERT_FALSE(note.Enabled());
    const QColor disabled = vclqt::ToQColor(note.DisabledColor(), QApplication::palette());
    EXPECT_GT(ShareOf(Picture(note), disabled), 0.5);
    // Another disabled colour reaches the window as the program sets it.
    note.DisabledColor = vcl::clYellow;
    EXPECT_GT(ShareOf(Picture(note), QColor(255, 255, 0)), 0.5);
    // More than half yellow could still leave a strip in the old colour; this bound rules that
    // out.
    EXPECT_LT(ShareOf(Picture(note), disabled), 0.05);
    // Enabled again, the control has its window colour.
    note.Enabled = true;
    window.View().Reconcile();
    EXPECT_GT(ShareOf(Picture(note), QApplication::palette().color(QPalette::Base)), 0.5);
}

TEST_F(ScreenshotTest, ABooleanControlShowsItsListChoice) {
    TQueltDataEntry& paid = Control("Paid");
    ASSERT_EQ(paid.Text(), "True");
    const QImage showingTrue = Picture(paid);
    paid.ItemIndex = 0;
    const QImage showingFalse = Picture(paid);
    EXPECT_NE(showingTrue, showingFalse);
    paid.ItemIndex = 1;
    // Going back gives the same pixels, so the choice alone decides the picture.
    EXPECT_EQ(Picture(paid), showingTrue);

    // The same as a list of the same items showing "True" looks.
    QComboBox reference(&window);
    reference.addItems({"False", "True"});
    reference.setCurrentIndex(1);
    vclqt::PaintBackground(reference, paid.Color());
    reference.setGeometry(Peer(paid).Widget().geometry());
    // The geometry is relative to the peer's parent, so the reference needs that parent too.
    // Reparenting hides a widget, hence show() afterwards.
    reference.setParent(Peer(paid).Widget().parentWidget());
    reference.show();
    // Both occupy the same place; with the peer hidden, only the reference is in the grab.
    Peer(paid).Widget().hide();
    const QImage whole = window.grab().toImage();
    const qreal scale = whole.devicePixelRatio();
    const QRect area(reference.mapTo(&window, QPoint(0, 0)) * scale, reference.size() * scale);
    EXPECT_EQ(whole.copy(area).convertToFormat(QImage::Format_RGB32), showingTrue);
}

}  // namespace
}  // namespace quelt::testing
