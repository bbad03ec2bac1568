"""Opens the package's picture files with the Python imaging library, as an
ordinary image tool would, and checks what they show.

    check_images.py BITMAP.bmp ICON.ico
"""
import sys

from PIL import Image

WHITE, BLACK, RED = (255, 255, 255), (0, 0, 0), (255, 0, 0)
OUTLINE_TOP, OUTLINE_BOTTOM = 6, 19  # rows 7 to 20, counted from 0


def check_bitmap(path):
    image = Image.open(path)
    assert image.format == "BMP", image.format
    assert image.size == (28, 28), image.size
    assert image.mode == "P" and len(image.getpalette()) // 3 >= 16, image.mode
    rgb = image.convert("RGB")
    width, height = rgb.size
    for x in range(width):
        assert rgb.getpixel((x, OUTLINE_TOP)) == BLACK, ("top edge", x)
        assert rgb.getpixel((x, OUTLINE_BOTTOM)) == BLACK, ("bottom edge", x)
    for y in range(OUTLINE_TOP, OUTLINE_BOTTOM + 1):
        assert rgb.getpixel((0, y)) == BLACK and rgb.getpixel((width - 1, y)) == BLACK, ("sides", y)
    red_inside = 0
    for y in range(height):
        for x in range(width):
            colour = rgb.getpixel((x, y))
            inside = OUTLINE_TOP < y < OUTLINE_BOTTOM and 0 < x < width - 1
            if not OUTLINE_TOP <= y <= OUTLINE_BOTTOM:
                assert colour == WHITE, ("field", x, y, colour)
            if colour == RED:
                assert inside, ("red outside the outline", x, y)
                red_inside += 1
    assert red_inside > 0, "no tick"


def check_icon(path):
    image = Image.open(path)
    assert image.format == "ICO", image.format
    assert image.size == (32, 32), image.size
    image.load()


def main():
    check_bitmap(sys.argv[1])
    check_icon(sys.argv[2])
    print("images ok")


if __name__ == "__main__":
    main()
