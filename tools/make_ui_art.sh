#!/usr/bin/env bash
# Draws the interface artwork of every skin with ImageMagick into assets/UI/{skin}/:
# brick icons for every value (2 .. 131072) and "-1" (a brick past the largest value),
# the plain brick face "blockBg", coins, buttons, panels, backgrounds and icons.
# Stretchable pictures list their nine-slice borders in assets/UI/{skin}/slices.json.
# Usage: tools/make_ui_art.sh [assets-dir]   (deterministic: fixed seeds)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT_ROOT="${1:-$ROOT/assets}/UI"
FONTS=/usr/share/fonts/opentype/urw-base35
SANS="$FONTS/NimbusSans-Bold.otf"
SERIF="$FONTS/C059-Bold.otf"
MONO="$FONTS/NimbusMonoPS-Bold.otf"
HAND="$FONTS/URWBookman-Demi.otf"

# Small palette-reduced PNGs keep the packaged assets small.
save() { convert "$1" -strip +dither -colors "${2:-96}" "$3"; }

# --- skin table -------------------------------------------------------------------------
# style: shape family of bricks and buttons; hue0/hueStep/sat/light: brick colour ladder.
skin_vars() {
    case "$1" in
    DAY)        STYLE=glossy;  RAD=26; FONT=$SANS;  BG1="#7fd0ff"; BG2="#e8f8ff"; PANEL="#fffdf7"; EDGE="#f2b24c"
                INK="#ffffff"; DARK="#5a4a3a"; BTN1="#ffb347"; BTN2="#ff8a2b"; BTNB="#7ddc7a"; BTNB2="#3fb34a"
                HUE0=40;  HUES=-23; SAT=82; LIGHT=62 ;;
    NIGHT)      STYLE=glow;    RAD=22; FONT=$SANS;  BG1="#0a1230"; BG2="#2a3a78"; PANEL="#1e2a5a"; EDGE="#ffd166"
                INK="#ffe9a8"; DARK="#e6ecff"; BTN1="#ffd166"; BTN2="#f0a830"; BTNB="#6c8cff"; BTNB2="#3f5fd8"
                HUE0=220; HUES=31;  SAT=70; LIGHT=58 ;;
    NEON)       STYLE=neon;    RAD=16; FONT=$SANS;  BG1="#05000f"; BG2="#1a0033"; PANEL="#12002a"; EDGE="#ff2bd6"
                INK="#39f3ff"; DARK="#ffffff"; BTN1="#ff2bd6"; BTN2="#a3009a"; BTNB="#39f3ff"; BTNB2="#0088a8"
                HUE0=300; HUES=47;  SAT=100; LIGHT=58 ;;
    NOTEBOOK)   STYLE=paper;   RAD=10; FONT=$HAND;  BG1="#fbf7ea"; BG2="#f3ecd6"; PANEL="#fffef8"; EDGE="#3d5a98"
                INK="#2f4a86"; DARK="#2f3b56"; BTN1="#6f9cf0"; BTN2="#3d6fd1"; BTNB="#f28b82"; BTNB2="#d9534f"
                HUE0=8;   HUES=37;  SAT=70; LIGHT=74 ;;
    CoolSummer) STYLE=bubble;  RAD=44; FONT=$SANS;  BG1="#20d0d8"; BG2="#fff3b0"; PANEL="#ffffff"; EDGE="#ff8f5a"
                INK="#ffffff"; DARK="#1d5f73"; BTN1="#ffd23f"; BTN2="#ff9f1c"; BTNB="#2ec4b6"; BTNB2="#168f85"
                HUE0=190; HUES=-29; SAT=88; LIGHT=60 ;;
    OuterSpace) STYLE=planet;  RAD=64; FONT=$MONO;  BG1="#07030f"; BG2="#3a1460"; PANEL="#1b0f33"; EDGE="#9d7bff"
                INK="#d9ccff"; DARK="#f0eaff"; BTN1="#9d7bff"; BTN2="#5a33c8"; BTNB="#ff7ab8"; BTNB2="#c23d7d"
                HUE0=260; HUES=41;  SAT=65; LIGHT=55 ;;
    Wooden)     STYLE=wood;    RAD=14; FONT=$SERIF; BG1="#8a5a33"; BG2="#c48a55"; PANEL="#e9c89a"; EDGE="#6b3f1f"
                INK="#fff2dc"; DARK="#4a2a12"; BTN1="#8fbf4a"; BTN2="#5e8d2c"; BTNB="#d9833b"; BTNB2="#a8561d"
                HUE0=28;  HUES=19;  SAT=55; LIGHT=52 ;;
    unkown)     STYLE=glossy;  RAD=20; FONT=$SANS;  BG1="#9aa3ad"; BG2="#e4e7ea"; PANEL="#f7f7f7"; EDGE="#8a939c"
                INK="#ffffff"; DARK="#3c4248"; BTN1="#a9b4bf"; BTN2="#7d8894"; BTNB="#9fc79a"; BTNB2="#6d9d67"
                HUE0=200; HUES=23;  SAT=18; LIGHT=58 ;;
    esac
}
SKINS=(DAY NIGHT NEON NOTEBOOK CoolSummer OuterSpace Wooden unkown)

brick_colour() {  # $1 = exponent 1..17
    local h=$(( ((HUE0 + HUES * ($1 - 1)) % 360 + 360) % 360 ))
    local l=$(( LIGHT - ($1 % 3) * 5 ))
    echo "hsl($h,$SAT%,$l%)"
}

# grain W H SEED: arguments for a grey wood-grain picture (fractal noise stretched along y)
grain() { echo "-size $(( $1 / 8 ))x$(( $2 / 2 )) -seed $3 plasma:grey50-grey50 -colorspace Gray -resize $1x$2! -blur 0x1.5 -auto-level"; }

star_points() {  # cx cy outer inner
    awk -v cx="$1" -v cy="$2" -v R="$3" -v r="$4" 'BEGIN{for(i=0;i<10;i++){a=-1.5708+i*3.14159/5;d=(i%2)?r:R;printf "%.1f,%.1f ",cx+d*cos(a),cy+d*sin(a)}}'
}

# --- bricks -------------------------------------------------------------------------------
# brick FACE LABEL OUT: one 128 px brick in the skin's style; FACE "white" gives the tintable face.
brick() {
    local face="$1" label="$2" out="$3" size=128 pt
    case ${#label} in 0|1|2) pt=58 ;; 3) pt=46 ;; 4) pt=36 ;; 5) pt=29 ;; *) pt=24 ;; esac
    [ "$STYLE" = neon ] && pt=$((pt * 82 / 100))  # the neon body is smaller (see below)
    local r=$RAD tmp; tmp=$(mktemp --suffix=.png)
    case $STYLE in
    glossy)
        convert -size ${size}x${size} xc:none \
            -fill "rgba(0,0,0,0.25)" -draw "roundrectangle 6,12 121,125 $r,$r" \
            -fill "$face" -draw "roundrectangle 4,4 123,119 $r,$r" \
            \( -size ${size}x${size} xc:none -fill "rgba(0,0,0,0.18)" -draw "roundrectangle 4,60 123,119 $r,$r" \) -composite \
            -fill "rgba(255,255,255,0.35)" -draw "roundrectangle 14,10 113,46 $((r/2)),$((r/2))" "$tmp" ;;
    glow)
        convert -size ${size}x${size} xc:none \
            \( -size ${size}x${size} xc:none -fill "$face" -draw "roundrectangle 8,8 119,119 $r,$r" -blur 0x6 \) -composite \
            -fill "$face" -draw "roundrectangle 10,10 117,117 $r,$r" \
            -fill "rgba(255,255,255,0.22)" -draw "roundrectangle 16,14 111,56 $((r/2)),$((r/2))" \
            -fill "rgba(255,255,255,0.85)" -draw "polygon $(star_points 100 28 8 3)" "$tmp" ;;
    neon)  # drawn 120 units wide on a 105-unit pitch: body and glow keep inside the middle 112 px
        local body="rgba(10,0,25,0.92)"
        [ "$face" = white ] && body="rgba(255,255,255,0.88)"  # the plain face is tinted: a lit body
        convert -size ${size}x${size} xc:none \
            \( -size ${size}x${size} xc:none -fill none -stroke "$face" -strokewidth 6 -draw "roundrectangle 20,20 107,107 $r,$r" -blur 0x3 \) -composite \
            -fill "$body" -stroke "$face" -strokewidth 5 -draw "roundrectangle 20,20 107,107 $r,$r" \
            -fill none -stroke "rgba(255,255,255,0.7)" -strokewidth 1.5 -draw "roundrectangle 23,23 104,104 $((r-3)),$((r-3))" "$tmp" ;;
    paper)
        convert -size ${size}x${size} xc:none \
            -fill "rgba(0,0,0,0.15)" -draw "polygon 10,12 122,8 124,124 8,121" \
            -fill "$face" -stroke "#2f3b56" -strokewidth 3 -draw "polygon 6,8 119,5 121,118 4,121" \
            -stroke "rgba(47,74,134,0.25)" -strokewidth 2 -draw "line 10,40 116,38" -draw "line 10,72 116,70" -draw "line 10,104 116,102" "$tmp" ;;
    bubble)
        convert -size ${size}x${size} xc:none \
            -fill "rgba(0,60,80,0.25)" -draw "roundrectangle 6,10 121,125 $r,$r" \
            -fill "$face" -draw "roundrectangle 4,4 123,121 $r,$r" \
            -fill "rgba(255,255,255,0.55)" -draw "ellipse 40,30 22,10 0,360" \
            -fill "rgba(255,255,255,0.8)" -draw "circle 78,26 82,26" "$tmp" ;;
    planet)
        convert -size ${size}x${size} xc:none \
            \( -size ${size}x${size} xc:none -fill "$face" -draw "circle 64,64 64,8" -blur 0x5 \) -composite \
            -fill "$face" -draw "circle 64,64 64,10" \
            \( -size ${size}x${size} radial-gradient:"rgba(255,255,255,0.45)"-"rgba(0,0,0,0.45)" -roll -24-24 \
               \( -size ${size}x${size} xc:none -fill white -draw "circle 64,64 64,10" \) -compose DstIn -composite \) -compose Over -composite \
            -fill none -stroke "rgba(255,255,255,0.55)" -strokewidth 3 -draw "ellipse 64,96 58,12 10,170" "$tmp" ;;
    wood)
        convert -size ${size}x${size} xc:none -fill "$face" -draw "roundrectangle 4,4 123,123 $r,$r" "$tmp"
        convert "$tmp" \( $(grain 128 128 7) +level 70%,100% \) -compose Multiply -composite \
            \( "$tmp" -alpha extract \) -compose CopyOpacity -composite \
            -compose Over -fill none -stroke "#3b200c" -strokewidth 5 -draw "roundrectangle 5,5 122,122 $r,$r" \
            -stroke "rgba(255,230,190,0.5)" -strokewidth 2 -draw "roundrectangle 11,11 116,116 $((r-4)),$((r-4))" "$tmp" ;;
    esac
    if [ -n "$label" ]; then
        local fill="#ffffff" stroke="rgba(0,0,0,0.35)"
        case $STYLE in neon) fill="$face"; stroke="rgba(255,255,255,0.9)" ;; paper) fill="#2f3b56"; stroke=none ;; esac
        convert "$tmp" -gravity center -font "$FONT" -pointsize $pt \
            -fill "rgba(0,0,0,0.3)" -annotate +2+3 "$label" \
            -stroke "$stroke" -strokewidth 1 -fill "$fill" -annotate +0+0 "$label" "$tmp"
    fi
    save "$tmp" 64 "$out"; rm -f "$tmp"
}

max_brick() {  # the picture of a brick past the largest value: a golden crowned star
    local tmp; tmp=$(mktemp --suffix=.png)
    brick "#ffc83d" "" "$tmp"
    convert "$tmp" -fill "#fff6c8" -stroke "#b87800" -strokewidth 3 -draw "polygon $(star_points 64 66 40 17)" \
        -fill "#ffffff" -stroke none -draw "circle 50,50 54,50" "$tmp"
    save "$tmp" 128 "$1"; rm -f "$tmp"
}

# --- backgrounds and frames ------------------------------------------------------------
background() {
    local out="$1" w=360 h=640 tmp; tmp=$(mktemp --suffix=.png)
    convert -size ${w}x${h} gradient:"$BG2"-"$BG1" "$tmp"
    case $STYLE in
    glossy)
        convert "$tmp" -fill "rgba(255,255,255,0.55)" \
            -draw "ellipse 70,90 50,18 0,360" -draw "ellipse 105,80 38,22 0,360" \
            -draw "ellipse 270,170 46,16 0,360" -draw "ellipse 300,160 30,18 0,360" \
            -draw "ellipse 150,300 40,12 0,360" -fill "rgba(255,240,150,0.9)" -draw "circle 300,60 300,28" "$tmp" ;;
    glow)
        local args=(); RANDOM=5
        for _ in $(seq 80); do local x=$((RANDOM % w)) y=$((RANDOM % h)) s=$((RANDOM % 2 + 1)); args+=(-draw "circle $x,$y $((x + s)),$y"); done
        convert "$tmp" -fill "rgba(255,255,255,0.8)" "${args[@]}" \
            -fill "#fff3c4" -draw "circle 290,90 290,58" -fill "$BG1" -draw "circle 305,80 305,54" "$tmp" ;;
    neon)
        local args=(); for x in $(seq 0 40 360); do args+=(-draw "line $x,380 $(( (x-180)*3+180 )),640"); done
        for y in 400 430 470 520 580; do args+=(-draw "line 0,$y 360,$y"); done
        convert "$tmp" \( -size ${w}x${h} xc:none -stroke "#ff2bd6" -strokewidth 2 "${args[@]}" \( +clone -blur 0x4 \) -compose Plus -composite \) -compose Over -composite \
            -fill none -stroke "#39f3ff" -strokewidth 3 -draw "circle 180,250 180,170" -blur 0x0.5 "$tmp" ;;
    paper)
        local args=(); for y in $(seq 70 26 640); do args+=(-draw "line 0,$y 360,$y"); done
        convert "$tmp" -stroke "rgba(90,140,220,0.35)" -strokewidth 1.5 "${args[@]}" \
            -stroke "rgba(230,80,80,0.5)" -strokewidth 2 -draw "line 44,0 44,640" "$tmp" ;;
    bubble)
        local args=(); for y in 430 480 540 600; do
            args+=(-draw "polyline $(awk -v y=$y 'BEGIN{for(x=0;x<=360;x+=12)printf "%d,%.1f ",x,y+8*sin(x/28+y)}')"); done
        convert "$tmp" -fill "rgba(255,255,255,0.0)" -stroke "rgba(255,255,255,0.55)" -strokewidth 4 "${args[@]}" \
            -stroke none -fill "rgba(255,236,120,0.95)" -draw "circle 70,80 70,40" -fill "rgba(255,255,255,0.3)" -draw "circle 70,80 70,22" "$tmp" ;;
    planet)
        convert "$tmp" \( -size 90x160 -seed 21 plasma:"#000000"-"#6a2aa8" -resize ${w}x${h}\! -blur 0x8 \) -compose Screen -composite \
            \( -size ${w}x${h} xc:black -seed 9 +noise Random -channel G -separate +channel -threshold 99.3% -morphology Dilate Disk:0.6 \) -compose Screen -composite \
            -fill "#ff9ad5" -draw "circle 290,120 290,92" -fill none -stroke "rgba(255,220,240,0.7)" -strokewidth 3 -draw "ellipse 290,122 52,10 190,350" "$tmp" ;;
    wood)
        convert $(grain $w $h 4) +level-colors "$BG1","$BG2" \
            -stroke "rgba(60,30,10,0.55)" -strokewidth 2 -draw "line 90,0 90,640" -draw "line 180,0 180,640" -draw "line 270,0 270,640" "$tmp" ;;
    esac
    convert "$tmp" -resize 270x480 "$tmp"  # drawn at 360 x 640, packaged smaller
    save "$tmp" 96 "$out"; rm -f "$tmp"
}

# panel W H BORDER FILL EDGE OUT: a stretchable frame (listed in slices.json with BORDER)
panel() {
    local w=$1 h=$2 fill=$3 edge=$4 out=$5 r=$((RAD < 40 ? RAD + 8 : 40)) tmp; tmp=$(mktemp --suffix=.png)
    case $STYLE in
    neon)
        convert -size ${w}x${h} xc:none \( -size ${w}x${h} xc:none -fill none -stroke "$edge" -strokewidth 8 -draw "roundrectangle 12,12 $((w-13)),$((h-13)) $r,$r" -blur 0x5 \) -composite \
            -fill "$fill" -stroke "$edge" -strokewidth 4 -draw "roundrectangle 12,12 $((w-13)),$((h-13)) $r,$r" "$tmp" ;;
    paper)
        convert -size ${w}x${h} xc:none -fill "rgba(0,0,0,0.18)" -draw "roundrectangle 10,12 $((w-4)),$((h-3)) 8,8" \
            -fill "$fill" -stroke "$edge" -strokewidth 3 -draw "roundrectangle 5,5 $((w-9)),$((h-10)) 8,8" \
            -stroke "rgba(230,80,80,0.45)" -strokewidth 2 -draw "line 36,8 36,$((h-12))" "$tmp" ;;
    wood)
        convert $(grain $w $h 12) +level-colors "#c99a62","#eccf9f" -alpha set \
            \( -size ${w}x${h} xc:none -fill white -draw "roundrectangle 4,4 $((w-5)),$((h-5)) $r,$r" \) -compose DstIn -composite \
            \( -size ${w}x${h} xc:none -fill none -stroke "$edge" -strokewidth 8 -draw "roundrectangle 6,6 $((w-7)),$((h-7)) $r,$r" \
               -fill "#3b200c" -stroke none -draw "circle 22,22 26,22" -draw "circle $((w-23)),22 $((w-19)),22" -draw "circle 22,$((h-23)) 26,$((h-23))" -draw "circle $((w-23)),$((h-23)) $((w-19)),$((h-23))" \) -compose Over -composite "$tmp" ;;
    *)
        convert -size ${w}x${h} xc:none -fill "rgba(0,0,0,0.22)" -draw "roundrectangle 6,12 $((w-7)),$((h-3)) $r,$r" \
            -fill "$fill" -stroke "$edge" -strokewidth 6 -draw "roundrectangle 6,6 $((w-7)),$((h-10)) $r,$r" \
            -fill none -stroke "rgba(255,255,255,0.35)" -strokewidth 2 -draw "roundrectangle 13,13 $((w-14)),$((h-17)) $((r-6)),$((r-6))" "$tmp" ;;
    esac
    save "$tmp" 96 "$out"; rm -f "$tmp"
}

# button C1 C2 OUT [W H]: a raised, stretchable button face
button() {
    local c1=$1 c2=$2 out=$3 w=${4:-240} h=${5:-96} r tmp; tmp=$(mktemp --suffix=.png)
    r=$(( RAD > h/2 - 6 ? h/2 - 6 : RAD + 6 ))
    case $STYLE in
    neon)
        convert -size ${w}x${h} xc:none \( -size ${w}x${h} xc:none -fill none -stroke "$c1" -strokewidth 8 -draw "roundrectangle 10,10 $((w-11)),$((h-11)) $r,$r" -blur 0x5 \) -composite \
            -fill "rgba(20,0,40,0.9)" -stroke "$c1" -strokewidth 4 -draw "roundrectangle 10,10 $((w-11)),$((h-11)) $r,$r" "$tmp" ;;
    paper)
        convert -size ${w}x${h} xc:none -fill "rgba(0,0,0,0.2)" -draw "roundrectangle 8,10 $((w-3)),$((h-3)) 10,10" \
            -fill "$c1" -stroke "#2f3b56" -strokewidth 3 -draw "roundrectangle 4,4 $((w-8)),$((h-10)) 10,10" "$tmp" ;;
    *)
        convert -size ${w}x${h} xc:none -fill "rgba(0,0,0,0.25)" -draw "roundrectangle 4,12 $((w-5)),$((h-3)) $r,$r" \
            -fill "$c2" -draw "roundrectangle 4,8 $((w-5)),$((h-5)) $r,$r" \
            \( -size ${w}x${h} gradient:"$c1"-"$c2" -alpha set \( -size ${w}x${h} xc:none -fill white -draw "roundrectangle 4,4 $((w-5)),$((h-13)) $r,$r" \) -compose DstIn -composite \) -compose Over -composite \
            -fill "rgba(255,255,255,0.35)" -draw "roundrectangle 16,10 $((w-17)),$((h/2-6)) $((r/2)),$((r/2))" "$tmp" ;;
    esac
    [ "$STYLE" = wood ] && convert "$tmp" -fill none -stroke "#3b200c" -strokewidth 3 -draw "roundrectangle 5,5 $((w-6)),$((h-12)) $r,$r" "$tmp"
    save "$tmp" 96 "$out"; rm -f "$tmp"
}

round_button() {
    local out=$1 tmp; tmp=$(mktemp --suffix=.png)
    case $STYLE in
    neon) convert -size 128x128 xc:none \( -size 128x128 xc:none -fill none -stroke "$BTNB" -strokewidth 8 -draw "circle 64,64 64,12" -blur 0x5 \) -composite \
            -fill "rgba(20,0,40,0.9)" -stroke "$BTNB" -strokewidth 4 -draw "circle 64,64 64,12" "$tmp" ;;
    paper) convert -size 128x128 xc:none -fill "rgba(0,0,0,0.18)" -draw "circle 68,68 68,12" -fill "$BTN1" -stroke "#2f3b56" -strokewidth 3 -draw "circle 62,62 62,8" "$tmp" ;;
    *) convert -size 128x128 xc:none -fill "rgba(0,0,0,0.25)" -draw "circle 64,70 64,12" -fill "$BTNB2" -draw "circle 64,66 64,10" \
            \( -size 128x128 gradient:"$BTNB"-"$BTNB2" -alpha set \( -size 128x128 xc:none -fill white -draw "circle 64,60 64,8" \) -compose DstIn -composite \) -compose Over -composite \
            -fill "rgba(255,255,255,0.35)" -draw "ellipse 64,30 30,12 0,360" "$tmp" ;;
    esac
    save "$tmp" 96 "$out"; rm -f "$tmp"
}

coin() {
    local out=$1 rim="#d98e04" face="#ffcf3f" hi="#fff2a8" tmp; tmp=$(mktemp --suffix=.png)
    case $STYLE in wood) rim="#8a4f1d"; face="#d9954a"; hi="#f6cf95" ;; neon) rim="#b8ff00"; face="#f6ff5a"; hi="#ffffff" ;;
                   planet) rim="#7b5cff"; face="#ffd75e" ;; esac
    convert -size 96x96 xc:none -fill "rgba(0,0,0,0.25)" -draw "circle 48,52 48,8" \
        -fill "$rim" -draw "circle 48,48 48,4" -fill "$face" -draw "circle 48,46 48,12" \
        -fill none -stroke "$rim" -strokewidth 3 -draw "circle 48,46 48,20" \
        -stroke none -fill "$rim" -draw "polygon $(star_points 48 47 18 8)" \
        -fill "$hi" -draw "ellipse 36,28 10,5 0,360" "$tmp"
    save "$tmp" 64 "$out"; rm -f "$tmp"
}

# --- icons (96 px, drawn in the skin's ink over a soft shadow) -----------------------------
icon() {
    local name=$1 out=$2; shift 2
    local tmp; tmp=$(mktemp --suffix=.png)
    convert -size 96x96 xc:none -fill "$INK" -stroke "$INK" "$@" "$tmp"
    convert "$tmp" \( +clone -background "rgba(0,0,0,0.6)" -shadow 60x2+0+3 \) +swap -background none -layers merge +repage -gravity center -extent 96x96 "$tmp"
    save "$tmp" 64 "$out"; rm -f "$tmp"
}
gear_args() {
    awk 'BEGIN{for(i=0;i<8;i++){a=i*3.14159/4;printf "-draw|polygon "; for(j=-1;j<=1;j+=2){b=a+j*0.3;printf "%.1f,%.1f %.1f,%.1f ",48+28*cos(b),48+28*sin(b),48+42*cos(a+j*0.2),48+42*sin(a+j*0.2)}; print ""}}' |
        awk -F'|' '{print $1; print $2}' | sed -n 'p'
}
make_icons() {
    local d=$1 speaker="polygon 14,36 28,36 46,18 46,78 28,60 14,60" note=(-strokewidth 6 -draw "line 40,70 40,20" -draw "line 40,20 72,14" -draw "line 72,14 72,62" -stroke none -draw "ellipse 32,72 12,9 0,360" -draw "ellipse 64,64 12,9 0,360")
    local gear=(); while IFS= read -r line; do gear+=("$line"); done < <(gear_args)
    icon settings "$d/icon_settings.png" -stroke none "${gear[@]}" -fill none -stroke "$INK" -strokewidth 12 -draw "circle 48,48 48,24"
    icon sound_on "$d/icon_sound_on.png" -strokewidth 2 -draw "$speaker" -fill none -strokewidth 6 -draw "arc 40,30 66,66 -50,50" -draw "arc 38,18 82,78 -50,50"
    icon sound_off "$d/icon_sound_off.png" -strokewidth 2 -draw "$speaker" -strokewidth 7 -draw "line 58,36 82,60" -draw "line 82,36 58,60"
    icon music_on "$d/icon_music_on.png" "${note[@]}"
    icon music_off "$d/icon_music_off.png" "${note[@]}" -stroke "#e84a4a" -strokewidth 7 -draw "line 14,14 82,82"
    icon vibrate_on "$d/icon_vibrate_on.png" -fill none -strokewidth 6 -draw "roundrectangle 32,14 64,82 6,6" -draw "line 18,34 18,62" -draw "line 78,34 78,62" -draw "line 8,40 8,56" -draw "line 88,40 88,56"
    icon vibrate_off "$d/icon_vibrate_off.png" -fill none -strokewidth 6 -draw "roundrectangle 32,14 64,82 6,6" -stroke "#e84a4a" -strokewidth 7 -draw "line 14,14 82,82"
    icon pause "$d/icon_pause.png" -stroke none -draw "roundrectangle 24,18 40,78 5,5" -draw "roundrectangle 56,18 72,78 5,5"
    icon play "$d/icon_play.png" -strokewidth 6 -draw "polygon 30,18 78,48 30,78"
    icon home "$d/icon_home.png" -strokewidth 4 -draw "polygon 48,12 86,46 76,46 76,82 20,82 20,46 10,46" -fill "rgba(0,0,0,0.35)" -stroke none -draw "roundrectangle 40,56 56,82 3,3"
    icon restart "$d/icon_restart.png" -fill none -strokewidth 10 -draw "arc 18,18 78,78 -30,250" -fill "$INK" -stroke none -draw "polygon 62,6 86,30 56,40"
    icon close "$d/icon_close.png" -strokewidth 13 -draw "line 24,24 72,72" -draw "line 72,24 24,72"
    icon check "$d/icon_check.png" -fill none -strokewidth 13 -draw "polyline 18,50 40,72 80,26"
    icon lock "$d/icon_lock.png" -fill none -strokewidth 9 -draw "arc 28,12 68,60 180,360" -draw "line 28,36 28,46" -draw "line 68,36 68,46" -fill "$INK" -stroke none -draw "roundrectangle 18,42 78,86 8,8" -fill "rgba(0,0,0,0.35)" -draw "circle 48,62 48,56"
    icon star_on "$d/icon_star_on.png" -fill "#ffd23f" -stroke "#e59a00" -strokewidth 3 -draw "polygon $(star_points 48 52 42 18)"
    icon star_off "$d/icon_star_off.png" -fill "rgba(120,120,130,0.6)" -stroke "rgba(90,90,100,0.9)" -strokewidth 3 -draw "polygon $(star_points 48 52 42 18)"
    # the trophy is gold with a dark edge whatever the skin's ink: it stands on light and dark cards alike
    icon trophy "$d/icon_trophy.png" -fill "#ffc83d" -stroke "#7a4b00" -strokewidth 3 -draw "polygon 24,14 72,14 68,46 48,58 28,46" \
        -draw "rectangle 42,56 54,70" -draw "roundrectangle 28,70 68,84 4,4" \
        -fill none -stroke "#7a4b00" -strokewidth 9 -draw "arc 10,18 34,44 90,270" -draw "arc 62,18 86,44 -90,90" \
        -stroke "#ffc83d" -strokewidth 5 -draw "arc 10,18 34,44 90,270" -draw "arc 62,18 86,44 -90,90"
    icon video "$d/icon_video.png" -stroke none -draw "roundrectangle 10,26 62,72 8,8" -draw "polygon 64,40 88,26 88,72 64,58"
    icon store "$d/icon_store.png" -fill none -strokewidth 7 -draw "polyline 8,16 22,16 32,62 76,62" -fill "$INK" -strokewidth 2 -draw "polygon 26,26 86,26 78,52 32,52" \
        -stroke none -draw "circle 36,76 36,68" -draw "circle 70,76 70,68"
    icon back "$d/icon_back.png" -fill none -strokewidth 13 -draw "polyline 58,16 26,48 58,80"
    icon hand "$d/hand.png" -fill "#ffe0bd" -stroke "#8a5a3a" -strokewidth 3 -draw "roundrectangle 38,8 54,56 8,8" -draw "roundrectangle 24,44 76,90 14,14" -draw "roundrectangle 54,40 66,60 6,6" -draw "roundrectangle 64,44 76,62 6,6"
}

launch_line() {  # the dashed line the board must not reach: bright, with a halo on dark skins
    local out=$1 tmp dashes=(); tmp=$(mktemp --suffix=.png)
    for x in $(seq 10 28 250); do dashes+=(-draw "line $x,12 $((x + 14)),12"); done
    case $STYLE in
    glow|neon|planet)
        convert -size 256x24 xc:none \( -size 256x24 xc:none -stroke "$EDGE" -strokewidth 9 "${dashes[@]}" -blur 0x3 \) -composite \
            -stroke "#ffffff" -strokewidth 3 "${dashes[@]}" "$tmp" ;;
    *)
        convert -size 256x24 xc:none -stroke "$DARK" -strokewidth 8 "${dashes[@]}" -stroke "$EDGE" -strokewidth 5 "${dashes[@]}" "$tmp" ;;
    esac
    save "$tmp" 32 "$out"; rm -f "$tmp"
}

redpacket() {
    local tmp; tmp=$(mktemp --suffix=.png)
    convert -size 96x128 xc:none -fill "rgba(0,0,0,0.25)" -draw "roundrectangle 8,10 91,125 10,10" \
        -fill "#e8392e" -draw "roundrectangle 6,6 89,121 10,10" -fill "#c9241b" -draw "ellipse 48,6 44,36 0,180" \
        -fill "#ffd15c" -stroke "#d98e04" -strokewidth 3 -draw "circle 48,46 48,30" \
        -stroke none -fill "#c9241b" -font "$SANS" -pointsize 22 -gravity center -annotate +0-18 "¥" "$tmp"
    save "$tmp" 64 "$1"; rm -f "$tmp"
}

logo() {  # the game's name as a title picture
    local tmp; tmp=$(mktemp --suffix=.png) fill="$BTN1" stroke="#ffffff"
    case $STYLE in paper) stroke="#2f3b56" ;; neon) stroke="#ffffff" ;; wood) fill="#f6d7a7"; stroke="#4a2a12" ;; esac
    convert -size 480x170 xc:none -font "$FONT" -pointsize 108 -gravity center \
        -stroke "rgba(0,0,0,0.35)" -strokewidth 16 -annotate +3+6 "Twofold" \
        -stroke "$stroke" -strokewidth 12 -annotate +0+0 "Twofold" -stroke none -fill "$fill" -annotate +0+0 "Twofold" "$tmp"
    [ "$STYLE" = neon ] && convert "$tmp" \( +clone -blur 0x6 \) -compose Screen -composite "$tmp"
    save "$tmp" 96 "$1"; rm -f "$tmp"
}

store_preview() {  # the skin's store picture: its background with a few of its bricks
    local d=$1 tmp; tmp=$(mktemp --suffix=.png)
    convert "$d/background.png" -resize 192x342\! -gravity north -crop 192x288+0+27 +repage \
        \( "$d/2.png" -resize 54x54 \) -gravity northwest -geometry +12+40 -composite \
        \( "$d/8.png" -resize 54x54 \) -geometry +69+40 -composite \
        \( "$d/64.png" -resize 54x54 \) -geometry +126+40 -composite \
        \( "$d/4.png" -resize 54x54 \) -geometry +12+97 -composite \
        \( "$d/1024.png" -resize 54x54 \) -geometry +126+97 -composite \
        \( "$d/16.png" -resize 54x54 \) -geometry +69+210 -composite \
        -fill none -stroke "$EDGE" -strokewidth 6 -draw "roundrectangle 3,3 188,284 18,18" "$tmp"
    save "$tmp" 128 "$d/store.png"; rm -f "$tmp"
}

for skin in "${SKINS[@]}"; do
    skin_vars "$skin"
    d="$OUT_ROOT/$skin"; mkdir -p "$d"
    echo "skin $skin" >&2
    for k in $(seq 1 17); do brick "$(brick_colour "$k")" "$((1 << k))" "$d/$((1 << k)).png"; done
    max_brick "$d/-1.png"
    brick white "" "$d/blockBg.png"
    background "$d/background.png"
    panel 192 192 "$PANEL" "$EDGE" "$d/panel.png"
    panel 192 96 "$BTN1" "$EDGE" "$d/panel_header.png"
    panel 160 320 "rgba(255,255,255,0.16)" "rgba(255,255,255,0.5)" "$d/board.png"
    [ "$STYLE" = paper ] && panel 160 320 "rgba(255,255,255,0.6)" "$EDGE" "$d/board.png"
    button "$BTN1" "$BTN2" "$d/button.png"
    button "$BTNB" "$BTNB2" "$d/button_secondary.png"
    button "$BTNB" "$BTNB2" "$d/progress_fill.png" 64 40
    button "rgba(0,0,0,0.25)" "rgba(0,0,0,0.35)" "$d/progress_bg.png" 64 40
    round_button "$d/button_round.png"
    coin "$d/coin.png"
    redpacket "$d/redpacket.png"
    logo "$d/logo.png"
    launch_line "$d/launch_line.png"
    make_icons "$d"
    store_preview "$d"
    cat > "$d/slices.json" <<JSON
{"panel": 48, "panel_header": 36, "board": 40, "button": 40, "button_secondary": 40, "progress_fill": 18, "progress_bg": 18}
JSON
done

du -sh "$OUT_ROOT" >&2
