#!/usr/bin/env bash
# Draws the red-packet layer's artwork with ImageMagick into assets/UI/RedPacket/: the waiting
# dialog's envelope, the gold open coin, the red card of the opened dialog, the light sheet of
# the forms, gold and red buttons, the close mark, the form's fields (plain and focused), a
# tintable pill for the tips and the marquee, and the floating button's red packet.
# Stretchable pictures list their nine-slice borders in slices.json.
# Usage: tools/make_redpacket_art.sh [assets-dir]   (deterministic)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${1:-$ROOT/assets}/UI/RedPacket"
SANS=/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf
RED="#e8392e" DARK="#b81f17" GOLD="#ffd15c" GOLD2="#f0a423" CREAM="#fff7e8"
mkdir -p "$OUT"

save() { convert "$1" -strip +dither -colors "${2:-96}" "$3"; }
tmp() { mktemp --suffix=.png; }

envelope() {  # the waiting dialog: a red envelope whose flap carries the title
    local t; t=$(tmp)
    convert -size 540x720 xc:none -fill "rgba(0,0,0,0.25)" -draw "roundrectangle 10,16 533,715 40,40" \
        -fill "$RED" -draw "roundrectangle 6,6 533,707 40,40" \
        \( -size 540x720 xc:none -fill "$GOLD" -draw "path 'M 0,0 L 540,0 L 540,156 Q 270,430 0,156 Z'" \
           -fill "$DARK" -draw "path 'M 0,0 L 540,0 L 540,150 Q 270,420 0,150 Z'" \
           \( -size 540x720 xc:none -fill white -draw "roundrectangle 6,6 533,707 40,40" \) -compose DstIn -composite \) \
        -compose Over -composite \
        -fill none -stroke "rgba(255,209,92,0.6)" -strokewidth 3 -draw "roundrectangle 22,22 517,691 28,28" "$t"
    save "$t" 64 "$OUT/envelope.png"; rm -f "$t"
}

open_coin() {  # the open button: a gold coin
    local t; t=$(tmp)
    convert -size 256x256 xc:none -fill "rgba(0,0,0,0.3)" -draw "circle 128,138 128,14" \
        \( -size 256x256 radial-gradient:"#fff1b8"-"$GOLD2" -roll -30-40 -alpha set \
           \( -size 256x256 xc:none -fill white -draw "circle 128,128 128,8" \) -compose DstIn -composite \) \
        -compose Over -composite \
        -fill none -stroke "#c98a10" -strokewidth 6 -draw "circle 128,128 128,26" "$t"
    save "$t" 96 "$OUT/open.png"; rm -f "$t"
}

card() {  # $1 fill, $2 edge, $3 out: a stretchable card
    local t; t=$(tmp)
    convert -size 192x192 xc:none -fill "rgba(0,0,0,0.22)" -draw "roundrectangle 6,10 187,189 34,34" \
        -fill "$1" -draw "roundrectangle 4,4 187,183 34,34" \
        -fill none -stroke "$2" -strokewidth 4 -draw "roundrectangle 14,14 177,173 24,24" "$t"
    save "$t" 48 "$3"; rm -f "$t"
}

button() {  # $1 top, $2 bottom, $3 out: a stretchable pill button
    local t; t=$(tmp)
    convert -size 240x96 xc:none -fill "rgba(0,0,0,0.25)" -draw "roundrectangle 4,12 235,93 40,40" \
        \( -size 240x96 gradient:"$1"-"$2" -alpha set \( -size 240x96 xc:none -fill white -draw "roundrectangle 4,4 235,87 40,40" \) \
           -compose DstIn -composite \) -compose Over -composite \
        -fill "rgba(255,255,255,0.3)" -draw "roundrectangle 20,10 219,36 14,14" "$t"
    save "$t" 64 "$3"; rm -f "$t"
}

close_mark() {
    local t; t=$(tmp)
    convert -size 96x96 xc:none -fill "rgba(0,0,0,0.25)" -stroke white -strokewidth 5 -draw "circle 48,48 48,6" \
        -strokewidth 7 -draw "line 32,32 64,64" -draw "line 64,32 32,64" "$t"
    save "$t" 32 "$OUT/close.png"; rm -f "$t"
}

field() {  # $1 edge, $2 width, $3 out
    local t; t=$(tmp)
    convert -size 160x64 xc:none -fill white -stroke "$1" -strokewidth "$2" -draw "roundrectangle 3,3 156,60 18,18" "$t"
    save "$t" 32 "$3"; rm -f "$t"
}

pill() {  # white, to be tinted
    local t; t=$(tmp)
    convert -size 128x64 xc:none -fill white -draw "roundrectangle 0,0 127,63 31,31" "$t"
    save "$t" 16 "$OUT/pill.png"; rm -f "$t"
}

packet() {  # the floating button's red packet
    local t; t=$(tmp)
    convert -size 128x160 xc:none -fill "rgba(0,0,0,0.25)" -draw "roundrectangle 10,12 123,157 14,14" \
        -fill "$RED" -draw "roundrectangle 6,6 119,151 14,14" -fill "$DARK" -draw "ellipse 63,6 60,46 0,180" \
        -fill "$GOLD" -stroke "#d98e04" -strokewidth 4 -draw "circle 63,58 63,36" \
        -stroke none -fill "$DARK" -font "$SANS" -pointsize 30 -gravity center -annotate +0-22 "¥" "$t"
    save "$t" 64 "$OUT/packet.png"; rm -f "$t"
}

envelope
open_coin
card "$RED" "$GOLD" "$OUT/card.png"
card "$CREAM" "$RED" "$OUT/sheet.png"
button "#ffe28a" "$GOLD2" "$OUT/button_gold.png"
button "#f7655a" "$DARK" "$OUT/button_red.png"
close_mark
field "#d9c7a8" 3 "$OUT/field.png"
field "$RED" 5 "$OUT/field_focus.png"
pill
packet
cat > "$OUT/slices.json" <<JSON
{"card": 48, "sheet": 48, "button_gold": 40, "button_red": 40, "field": 22, "field_focus": 22, "pill": 30}
JSON
du -sh "$OUT" >&2
