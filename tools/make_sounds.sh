#!/usr/bin/env bash
# Synthesises the game's sound clips with sox into assets/Audio/{name}.ogg:
# the merge series merge1..merge8 (rising), hit, coin, button, Move-Success, GameOver, NewBest
# and the looping music bg3. Mono, 22.05 kHz, low-bitrate Vorbis: small enough to commit.
# Usage: tools/make_sounds.sh [assets-dir]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${1:-$ROOT/assets}/Audio"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
RATE=(-r 22050 -c 1)

freq() {  # note name (C4, F#5, …) → Hz
    awk -v n="$1" 'BEGIN{split("C C# D D# E F F# G G# A A# B",names," ");
        name=substr(n,1,length(n)-1); oct=substr(n,length(n));
        for(i=1;i<=12;i++) if(names[i]==name) s=i-1;
        printf "%.2f", 440*2^((s-9)/12+(oct-4))}'
}
# tone FILE SECONDS NOTE [GAIN]: a soft plucked note with a quiet octave above it
tone() {
    local f; f=$(freq "$3")
    sox -n "${RATE[@]}" "$TMP/a.wav" synth "$2" pluck "$f" fade 0 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.8}')"
    sox -n "${RATE[@]}" "$TMP/b.wav" synth "$2" sine "$(awk -v f="$f" 'BEGIN{print f*2}')" fade 0.005 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.9}')" gain -14
    sox -m "$TMP/a.wav" "$TMP/b.wav" "$1" gain "${4:--3}"
}
rest() { sox -n "${RATE[@]}" "$1" trim 0 "$2"; }
ogg() { sox "$1" "${RATE[@]}" -C "${3:-0}" "$OUT/$2.ogg"; }

# Merges: a bright two-note chime, one step higher for every merge of a combo.
i=1
for pair in "C5 G5" "D5 A5" "E5 B5" "G5 D6" "A5 E6" "C6 G6" "D6 A6" "E6 B6"; do
    set -- $pair
    tone "$TMP/m1.wav" 0.09 "$1" -4
    tone "$TMP/m2.wav" 0.32 "$2" -3
    sox "$TMP/m1.wav" "$TMP/m2.wav" "$TMP/merge.wav" reverb 20 50 40 norm -4
    ogg "$TMP/merge.wav" "merge$i"
    i=$((i + 1))
done

# Hit: a short, soft knock as a brick lands.
sox -n "${RATE[@]}" "$TMP/hit.wav" synth 0.12 sine 220:70 fade 0 0.12 0.1 gain -4 : synth 0.03 brownnoise fade 0 0.03 0.03 gain -12
ogg "$TMP/hit.wav" hit

# Coin: the classic two-step sparkle.
sox -n "${RATE[@]}" "$TMP/c1.wav" synth 0.07 square "$(freq B5)" gain -16
sox -n "${RATE[@]}" "$TMP/c2.wav" synth 0.35 square "$(freq E6)" fade 0 0.35 0.3 gain -16
sox "$TMP/c1.wav" "$TMP/c2.wav" "$TMP/coin.wav" reverb 15
ogg "$TMP/coin.wav" coin

# Button: a light click.
sox -n "${RATE[@]}" "$TMP/button.wav" synth 0.06 sine 1400:700 fade 0 0.06 0.05 gain -5
ogg "$TMP/button.wav" button

# Move-Success: a quick upward swish.
sox -n "${RATE[@]}" "$TMP/s1.wav" synth 0.16 pinknoise band 2500 1500 fade 0.02 0.16 0.12 gain -6
sox -n "${RATE[@]}" "$TMP/s2.wav" synth 0.16 sine 500:1100 fade 0.01 0.16 0.1 gain -14
sox -m "$TMP/s1.wav" "$TMP/s2.wav" "$TMP/swish.wav"
ogg "$TMP/swish.wav" Move-Success

# GameOver: a falling, friendly phrase.
parts=()
for n in G5 E5 C5; do tone "$TMP/go_$n.wav" 0.22 "$n" -3; parts+=("$TMP/go_$n.wav"); done
tone "$TMP/go_end.wav" 0.9 G4 -2
sox "${parts[@]}" "$TMP/go_end.wav" "$TMP/gameover.wav" reverb 30 norm -3
ogg "$TMP/gameover.wav" GameOver

# NewBest: a bright rising fanfare for a game that ends above the best.
parts=()
for n in C5 E5 G5; do tone "$TMP/nb_$n.wav" 0.12 "$n" -3; parts+=("$TMP/nb_$n.wav"); done
tone "$TMP/nb_end.wav" 0.7 C6 -2
sox "${parts[@]}" "$TMP/nb_end.wav" "$TMP/newbest.wav" reverb 30 norm -3
ogg "$TMP/newbest.wav" NewBest

# bg3: an easy 16-bar loop in C (C Am F G), melody over a plucked bass, 0.25 s per step.
melody=(E5 - G5 - A5 G5 E5 - C5 - D5 E5 - - - -
        C5 - E5 - A5 - G5 E5 A4 - C5 - E5 - - -
        F5 - A5 - C6 - A5 F5 E5 - C5 - A4 - - -
        D5 - G5 - B5 - A5 G5 D5 - F5 - G5 - - -)
bass=(C3 C3 A2 A2 F2 F2 G2 G2)
mparts=()
k=0
for n in "${melody[@]}"; do
    f="$TMP/mel_$k.wav"
    if [ "$n" = - ]; then rest "$f" 0.25; else tone "$f" 0.25 "$n" -6; fi
    mparts+=("$f"); k=$((k + 1))
done
sox "${mparts[@]}" "$TMP/melody.wav"
bparts=()
k=0
for n in "${bass[@]}"; do
    for beat in 1 2; do
        f="$TMP/bass_${k}_$beat.wav"
        tone "$f" 1.0 "$n" -4
        bparts+=("$f")
    done
    k=$((k + 1))
done
sox "${bparts[@]}" "$TMP/bass.wav"
sox -m "$TMP/melody.wav" "$TMP/bass.wav" "$TMP/bg3.wav" reverb 25 norm -6 trim 0 16
ogg "$TMP/bg3.wav" bg3 -1

ls -la "$OUT" >&2
