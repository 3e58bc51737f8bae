#!/usr/bin/env bash
# Makes every sound the game ships, from nothing but sox and espeak-ng, into content/sounds/.
# The WAV files are committed; run this again only to change a sound, naming it to leave the
# others as they are (the noises are random, so remaking one changes its file). Nothing is
# downloaded.
#   tools/make_sounds.sh                    every sound
#   tools/make_sounds.sh siren_wail nitro   only these
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/sounds
mkdir -p "$out"

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: needs $tool (apt-get install sox espeak-ng)" >&2; exit 1; }
done

only=("$@")
# Whether the sound is to be made this run.
wanted() {
  [ ${#only[@]} -eq 0 ] && return 0
  local name
  for name in "${only[@]}"; do [ "$name" = "$1" ] && return 0; done
  return 1
}

rate=22050
fmt=(-r "$rate" -c 1 -b 16)
synth() { local name=$1; shift; wanted "$name" || return 0; sox -n "${fmt[@]}" "$out/$name.wav" "$@"; }
# A sound of several parts in a row (synth ... : synth ...), then EFFECTS over the whole of it.
joined() {
  local name=$1 effects=$2 tmp; shift 2
  wanted "$name" || return 0
  tmp=$(mktemp --suffix .wav)
  sox -n "${fmt[@]}" "$tmp" "$@"
  # shellcheck disable=SC2086  # the effects are words on purpose
  sox "$tmp" "${fmt[@]}" "$out/$name.wav" $effects
  rm -f "$tmp"
}

# Engine layers: loops of a whole number of periods, so that they repeat without a click.
synth engine_idle synth 1 sawtooth 50 sawtooth 100 gain -8 tremolo 25 60 lowpass 500
synth engine_low  synth 1 sawtooth 80 square 160 tremolo 40 40 lowpass 900 gain -10
synth engine_high synth 1 sawtooth 140 square 280 gain -12 tremolo 70 30 lowpass 1800

# Bike effects.
synth gear_change synth 0.12 square 300-120 fade 0 0.12 0.08 gain -10
synth nitro synth 1.5 pinknoise highpass 900 fade 0.05 1.5 0.6 gain -10
synth crash synth 0.7 brownnoise synth 0.7 sine mix 60-30 fade 0 0.7 0.5 gain -3
synth low_crash synth 0.25 brownnoise gain -6 lowpass 400 fade 0 0.25 0.2
synth rider_crash synth 0.5 pinknoise gain -6 lowpass 1200 fade 0 0.5 0.35
synth brake_skid synth 1 whitenoise bandpass 2500 600 tremolo 13 20 gain -16
synth ground_roll synth 1 brownnoise gain -14 lowpass 250 tremolo 10 20

# The police bike's siren, two calls it picks between: a slow wail and a quick yelp, each one
# rise and fall (the yelp four) that ends where it starts, so that it loops.
joined siren_wail "gain -16 lowpass 2500" synth 1.4 square 650-1350 : synth 1.4 square 1350-650
joined siren_yelp "gain -16 lowpass 2500 repeat 4" \
  synth 0.16 square 700-1500 : synth 0.16 square 1500-700

# Interface and level sounds.
synth click synth 0.05 sine 1200 fade 0 0.05 0.04 gain -6
synth checkpoint synth 0.12 sine 660 : synth 0.12 sine 880 : synth 0.25 sine 1320 fade 0 0.25 0.2 gain -6
synth coin synth 0.06 square 988 : synth 0.2 square 1319 fade 0 0.2 0.18 gain -14
synth hit_1 synth 0.2 brownnoise synth 0.2 sine mix 120-50 fade 0 0.2 0.15 gain -4
synth hit_2 synth 0.25 pinknoise gain -4 lowpass 700 fade 0 0.25 0.2
synth hammer synth 0.35 brownnoise synth 0.35 sine mix 90-40 fade 0 0.35 0.3 gain -2

# Voice-overs, spoken by espeak-ng and brought to the game's sample rate.
say() {
  local name=$1 text=$2 tmp
  wanted "$name" || return 0
  tmp=$(mktemp --suffix .wav)
  espeak-ng -v en+m3 -s 150 -p 40 -w "$tmp" "$text"
  sox "$tmp" "${fmt[@]}" "$out/$name.wav" gain -n -3
  rm -f "$tmp"
}
say vo_awesome "Awesome!"
say vo_great_stunt "Great stunt!"
say vo_perfect "Perfect!"
say vo_unbelievable "Unbelievable!"
say vo_ouch "Ouch!"
say vo_that_hurt "That hurt!"
say vo_try_again "Come on, try again!"
say vo_yeah "Yeah! Let's go!"
say vo_feel_speed "Feel the speed!"
say vo_level_complete "Level complete!"
say vo_level_failed "Level failed."

# Music: short loops of notes (pluck and soft square), 120 beats a minute.
tune() {
  local name=$1 voice=$2 beat=$3; shift 3
  wanted "$name" || return 0
  local args=()
  for note in "$@"; do
    if [ "$note" = "-" ]; then args+=(synth "$beat" sine 0 gain -60 :)
    else args+=(synth "$beat" "$voice" "$note" fade 0 "$beat" 0.05 :); fi
  done
  unset 'args[${#args[@]}-1]'
  sox -n "${fmt[@]}" "$out/$name.wav" "${args[@]}"
  sox "$out/$name.wav" "$out/$name.tmp.wav" gain -n -6 && mv "$out/$name.tmp.wav" "$out/$name.wav"
}
tune music_menu pluck 0.25 \
  C3 G3 C4 E4 G3 C4 E4 G4  A2 E3 A3 C4 E3 A3 C4 E4 \
  F2 C3 F3 A3 C3 F3 A3 C4  G2 D3 G3 B3 D3 G3 B3 D4
tune music_gameplay pluck 0.125 \
  E3 E3 G3 E3 A3 E3 G3 E3  E3 E3 G3 E3 B3 A3 G3 E3 \
  D3 D3 F3 D3 G3 D3 F3 D3  D3 D3 F3 D3 A3 G3 F3 D3 \
  C3 C3 E3 C3 G3 C3 E3 C3  C3 C3 E3 C3 A3 G3 E3 C3 \
  D3 D3 F3 D3 A3 D3 F3 D3  B2 B2 D3 B2 F3 E3 D3 B2
tune music_fail pluck 0.3 G3 F3 E3 D3 C3 - B2 C3
tune music_success pluck 0.15 C4 E4 G4 C5 - G4 C5 E5 G5 - - C5
echo "make_sounds: $(ls "$out"/*.wav | wc -l) sounds, $(du -sh "$out" | cut -f1) in $out"
