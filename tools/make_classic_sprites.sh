#!/bin/sh
# Draws the classic mode's icons (white on transparent; the game tints them) with ImageMagick.
# Usage: tools/make_classic_sprites.sh   (writes into assets/Classic/)
set -e
cd "$(dirname "$0")/../assets/Classic"
S=128
star="64,6 79,46 122,46 87,72 100,114 64,89 28,114 41,72 6,46 49,46"
speaker="14,46 38,46 66,18 66,110 38,82 14,82"
convert -size ${S}x${S} xc:none -fill white -draw "polygon $star" PNG32:star.png
convert -size ${S}x${S} xc:none -fill white -draw "polygon $speaker" \
    -draw "fill none stroke white stroke-width 8 path 'M 74,48 A 16,16 0 0,1 74,80'" -draw "fill none stroke white stroke-width 8 path 'M 74,28 A 36,36 0 0,1 74,100'" PNG32:soundOn.png
convert -size ${S}x${S} xc:none -fill white -draw "polygon $speaker" \
    -stroke white -strokewidth 10 -draw "line 80,44 116,84" -draw "line 116,44 80,84" PNG32:soundOff.png
note="-fill white -draw \"ellipse 36,96 20,15 0,360\" -draw \"ellipse 92,84 20,15 0,360\" -draw \"polygon 48,96 56,96 56,24 48,24\" -draw \"polygon 104,84 112,84 112,12 104,12\" -draw \"polygon 48,24 112,12 112,30 48,42\""
eval convert -size ${S}x${S} xc:none $note PNG32:musicOn.png
eval convert -size ${S}x${S} xc:none $note -stroke white -strokewidth 10 -draw \"line 10,118 118,10\" PNG32:musicOff.png
convert -size 8x8 xc:white PNG32:plain.png
