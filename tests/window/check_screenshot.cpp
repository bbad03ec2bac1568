// Checks the example form's screenshot as the show command wrote it: the
// picture covers the form, and the disabled Note box shows its
// DisabledColor (clSilver) over most of its area. With --dark, most of the
// window is dark as well.

#include <QColor>
#include <QImage>
#include <cstdio>
#include <string_view>

namespace {
const QColor kSilver(192, 192, 192);
// The Note box is 145 by 22 pixels, most of it background.
constexpr long kLeastSilver = 145 * 22 / 2;
constexpr int kFormWidth = 320;
constexpr int kFormHeight = 200;
// Dark: darker than a third of the way to white.
constexpr int kDarkLightness = 85;
}  // namespace

int main(int argc, char** argv) {
    const bool dark = argc == 3 && std::string_view(argv[2]) == "--dark";
    if (argc != 2 && !dark) {
        std::fprintf(stderr, "usage: check_screenshot PNG [--dark]\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: not a picture\n", argv[1]);
        return 1;
    }
    if (picture.width() < kFormWidth || picture.height() < kFormHeight) {
        std::fprintf(stderr, "%s: %dx%d is smaller than the form\n", argv[1], picture.width(), picture.height());
        return 1;
    }
    long silver = 0;
    long darkPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel == kSilver) ++silver;
            if (pixel.lightness() < kDarkLightness) ++darkPixels;
        }
    if (silver < kLeastSilver) {
        std::fprintf(stderr, "%s: %ld pixels of the disabled colour, expected at least %ld\n", argv[1], silver,
                     kLeastSilver);
        return 1;
    }
    const long pixels = static_cast<long>(picture.width()) * picture.height();
    if (dark && darkPixels * 2 < pixels) {
        std::fprintf(stderr, "%s: %ld of %ld pixels dark, expected most\n", argv[1], darkPixels, pixels);
        return 1;
    }
    return 0;
}
