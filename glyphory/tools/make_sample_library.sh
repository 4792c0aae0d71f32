#!/bin/sh
# Remakes the sample clip-art library (data/SAMPLE.NAM and data/SAMPLE.DAT)
# from the public-domain clip art of Debian's openclipart-png package.
#
# Usage: make_sample_library.sh GLYPHMAKER [CLIPART_DIR] [OUTPUT_DIR]
#   GLYPHMAKER   the library maker, e.g. build/bin/glyphmaker
#   CLIPART_DIR  default /usr/share/openclipart/png
#   OUTPUT_DIR   default the data directory beside this script's folder
set -eu

if [ $# -lt 1 ] || [ "$1" = "--help" ]; then
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
fi
maker=$1
clipart=${2:-/usr/share/openclipart/png}
output=${3:-$(cd "$(dirname "$0")/../data" && pwd)}

if [ ! -d "$clipart" ]; then
    echo "make_sample_library.sh: no clip art in $clipart (install openclipart-png)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" create "$work/SAMPLE" >/dev/null

# Picture, name, options of the library maker; four pages of nine.
while IFS='|' read -r picture name options; do
    [ -n "$picture" ] || continue
    # shellcheck disable=SC2086 # the options are separate words
    "$maker" add "$work/SAMPLE" "$clipart/$picture" "$name" $options >/dev/null
done <<'LIST'
animals/mammals/bull_utrescu_.png|BULL|
animals/mammals/contour_elephant.png|ELEPHANT|
animals/mammals/contour_giraffe.png|GIRAFFE|
animals/mammals/contour_kangaroo.png|KANGAROO|
animals/mammals/deer_matt_todd_01.png|DEER|
animals/mammals/contour_camel.png|CAMEL|
animals/mammals/cartoon_cat_gerald_g._01.png|CAT|
animals/mammals/coniglio_architetto_fran_01.png|RABBIT|
animals/mammals/pig_marcelo_caiafa1.png|PIG|
animals/mammals/pecora_architetto_france_01.png|SHEEP|
animals/mammals/vacca_pezzata_rossa_val_01.png|COW|
animals/mammals/dolphin_enrique_meza_c_02.png|DOLPHIN|
animals/birds/gufo_civetta_architetto__01.png|OWL|
animals/birds/gallo_di_profilo_archite_01.png|ROOSTER|
animals/birds/dove_symbol.png|DOVE|
animals/birds/emperor_penguin_ralf_ste_01.png|PENGUIN|
animals/birds/acquila_architetto_franc_02.png|EAGLE|
animals/mammals/contour_bat.png|BAT|
transportation/bicycle_philippe_colin_01.png|CYCLIST|
people/dancer_sketch_erich_schu_01.png|DANCER|
people/stickmen/runner_simple_with_wake_marks_01.png|RUNNER|
people/card_figure_jack_nicu_r.png|JACK|
people/card_figure_queen_nic_r.png|QUEEN|
tools/lampada_di_aladino_alad_01.png|MAGIC LAMP|
tools/lock.png|PADLOCK|
tools/key_jordan_wiens_01.png|KEY|
tools/blacksmith_anvil_ganson.png|ANVIL|
transportation/vehicles/bicycle_01.png|BICYCLE|
transportation/vehicles/lighthouse_01.png|LIGHTHOUSE|
transportation/vehicles/rocket.png|ROCKET|
transportation/aiga-symbols/aiga_air_transportation_.png|AIRPLANE|
recreation/music/gramophone.png|GRAMOPHONE|
recreation/music/treble_clef_01.png|TREBLE CLEF|
signs_and_symbols/weather/sun01.png|SUN|
transportation/aiga-symbols/aiga_first_aid_.png|FIRST AID|
transportation/aiga-symbols/aiga_information_.png|INFORMATION|
LIST

mkdir -p "$output"
cp "$work/SAMPLE.NAM" "$output/SAMPLE.NAM.new"
cp "$work/SAMPLE.DAT" "$output/SAMPLE.DAT.new"
mv "$output/SAMPLE.DAT.new" "$output/SAMPLE.DAT"
mv "$output/SAMPLE.NAM.new" "$output/SAMPLE.NAM"
echo "made $output/SAMPLE.NAM and $output/SAMPLE.DAT"
"$maker" list "$output/SAMPLE" | wc -l | sed 's/$/ graphics/'
