#!/usr/bin/env bash
# Draws the game's icon, the "2" brick of the DAY skin as tools/make_ui_art.sh draws it (the
# same face colour, shadow, lower shade and gloss on a 128-unit brick), with the number as a
# stroke so the icon is the same picture at every size. From one list of shapes it writes the
# scalable icon (SVG) and, with ImageMagick, the hicolor theme's PNG sizes into dist/icons/, and
# the window's icon (128 px) into assets/UI/icon.png.
# Usage: tools/make_icon.sh   (deterministic)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/dist/icons/hicolor"
SIZES=(16 22 24 32 48 64 128 256 512)

# The DAY skin's first brick colour (make_ui_art.sh: brick_colour 1), as #rrggbb.
FACE="#$(convert xc:"hsl(40,82%,57%)" -depth 8 -format "%[hex:u.p{0,0}]" info:)"
R=26      # the DAY skin's corner radius
TWO="M 46,52 C 46,40 54,32 64,32 C 75,32 82,40 82,49 C 82,58 76,64 67,71 L 46,89 L 84,89"

# One shape a line: "rect X Y W H RADIUS COLOUR OPACITY" or "stroke PATH WIDTH COLOUR OPACITY".
shapes() {
    cat <<SHAPES
rect 6 12 115 113 $R #000000 0.25
rect 4 4 119 115 $R $FACE 1
rect 4 60 119 59 $R #000000 0.18
rect 14 10 99 36 $((R / 2)) #ffffff 0.35
stroke $TWO 12 #000000 0.3 2 3
stroke $TWO 12 #ffffff 1 0 0
SHAPES
}

svg() {
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
    shapes | while read -r kind rest; do
        case $kind in
        rect)
            read -r x y w h r colour opacity <<<"$rest"
            echo "  <rect x=\"$x\" y=\"$y\" width=\"$w\" height=\"$h\" rx=\"$r\" fill=\"$colour\" fill-opacity=\"$opacity\"/>" ;;
        stroke)
            local path=${rest% * * * * *} tail; tail=${rest#"$path" }
            read -r width colour opacity dx dy <<<"$tail"
            echo "  <path d=\"$path\" transform=\"translate($dx $dy)\" fill=\"none\" stroke=\"$colour\" stroke-opacity=\"$opacity\" stroke-width=\"$width\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>" ;;
        esac
    done
    echo '</svg>'
}

# The same shapes as ImageMagick drawing primitives, scaled from 128 units to SIZE pixels.
mvg() {
    echo "scale $(awk -v s="$1" 'BEGIN{printf "%.6f", s / 128}'),$(awk -v s="$1" 'BEGIN{printf "%.6f", s / 128}')"
    shapes | while read -r kind rest; do
        case $kind in
        rect)
            read -r x y w h r colour opacity <<<"$rest"
            echo "push graphic-context fill '$colour' fill-opacity $opacity stroke none"
            echo "roundrectangle $x,$y $((x + w)),$((y + h)) $r,$r pop graphic-context" ;;
        stroke)
            local path=${rest% * * * * *} tail; tail=${rest#"$path" }
            read -r width colour opacity dx dy <<<"$tail"
            echo "push graphic-context translate $dx,$dy fill none stroke '$colour' stroke-opacity $opacity"
            echo "stroke-width $width stroke-linecap round stroke-linejoin round path '$path' pop graphic-context" ;;
        esac
    done
}

mkdir -p "$OUT/scalable/apps"
svg >"$OUT/scalable/apps/twofold.svg"
for size in "${SIZES[@]}"; do
    mkdir -p "$OUT/${size}x${size}/apps"
    # Drawn four times larger and reduced, so the small sizes are smooth.
    convert -size $((size * 4))x$((size * 4)) xc:none -draw "$(mvg $((size * 4)))" -filter Triangle \
        -resize "${size}x${size}" -strip PNG32:"$OUT/${size}x${size}/apps/twofold.png"
done
cp "$OUT/128x128/apps/twofold.png" "$ROOT/assets/UI/icon.png"
du -sh "$OUT" >&2
