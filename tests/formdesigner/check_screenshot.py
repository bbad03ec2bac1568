"""Runs the designer with a package and a form to write its screenshot, then
checks the picture as a person would look at it: the palette shows the
class's bitmap, the form shows its controls, the inspector its table.

    check_screenshot.py DESIGNER PACKAGE FORM BITMAP.bmp OUT.png
"""
import subprocess
import sys

from PIL import Image

SILVER = (0xC0, 0xC0, 0xC0)
PALETTE_BAND = 120  # the palette sits in the top rows, under the menus


def find_block(shot, block, rows):
    """The top left corner where `block` appears within the first rows."""
    width, height = block.size
    wanted = [bytes(block.crop((0, y, width, y + 1)).tobytes()) for y in range(height)]
    # A row with the tick's red in it is rare in a window; search by it.
    key = next(y for y in range(height) if b"\xff\x00\x00" in wanted[y])
    for y in range(key, min(rows, shot.size[1] - height + key)):
        line = shot.crop((0, y, shot.size[0], y + 1)).tobytes()
        start = line.find(wanted[key])
        while start >= 0:
            if start % 3 == 0:
                x, top = start // 3, y - key
                if all(shot.crop((x, top + r, x + width, top + r + 1)).tobytes() == wanted[r] for r in range(height)):
                    return x, top
            start = line.find(wanted[key], start + 1)
    return None


def main(designer, package, form, bitmap, out):
    subprocess.run([designer, "--package", package, "--screenshot", out, form], check=True)
    shot = Image.open(out).convert("RGB")
    width, height = shot.size
    assert width >= 600 and height >= 400, shot.size

    icon = find_block(shot, Image.open(bitmap).convert("RGB"), PALETTE_BAND)
    assert icon is not None, "the palette bitmap is not in the palette"

    # The disabled control on the form: its silver background, left of the middle.
    silver = sum(1 for x in range(width // 2) for y in range(PALETTE_BAND, height)
                 if shot.getpixel((x, y)) == SILVER)
    assert silver > 500, ("silver pixels on the form", silver)

    # The inspector on the right: a table of many shades, not an empty pane.
    shades = {shot.getpixel((x, y)) for x in range(2 * width // 3, width) for y in range(PALETTE_BAND, height // 2)}
    assert len(shades) > 8, ("shades in the inspector", len(shades))
    print("palette bitmap at", icon, "; silver pixels", silver, "; inspector shades", len(shades))


if __name__ == "__main__":
    main(*sys.argv[1:])
